#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QList>

#include "platform/Report.h"
#include "platform/SqliteDataset.h"
#include "store/AccountSession.h"
#include "store/DefaultRows.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

namespace penvora::test {

// An account "Test" with the default settings and layout rows in a program
// folder of its own.
class PrintAccountFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scripted().reset();
        session.useAccount(QStringLiteral("Test"));
        const QString path = session.currentAccountPath();
        createAccountTables(path);
        writeDefaultLayoutRows(path);
        writeDefaultSettingsRow(path);
    }

    void Exec(const QString& sql, const QVariantList& params = {})
    {
        SqliteConnection conn(session.currentAccountPath(), false);
        conn.exec(sql, params);
    }

    QVariant Scalar(const QString& sql)
    {
        SqliteDataset dataset(session.currentAccountPath());
        dataset.open(sql, {});
        dataset.first();
        return dataset.eof() ? QVariant() : dataset.value(0, 0);
    }

    // Puts a supplied picture into the program folder under a name.
    void SupplyPicture(const char* resource, const QString& name)
    {
        QFile::copy(QStringLiteral(PENVORA_RESOURCES "/") + QLatin1String(resource), folder.file(name));
    }

    TempFolder folder;
    AccountSession session{folder.path()};
    Report report;
};

inline QList<const ReportText*> Memos(const ReportPage& page)
{
    QList<const ReportText*> out;
    for (int i = 0; i < page.count(); ++i)
        if (page.object(i).kind() == ReportView::Kind::Memo)
            out << static_cast<const ReportText*>(&page.object(i));
    return out;
}

inline QList<const ReportView*> ViewsOf(const ReportPage& page, ReportView::Kind kind)
{
    QList<const ReportView*> out;
    for (int i = 0; i < page.count(); ++i)
        if (page.object(i).kind() == kind)
            out << &page.object(i);
    return out;
}

// Memos whose whole text is the given one, in page order.
inline QList<const ReportText*> MemosWithText(const ReportPage& page, const QString& text)
{
    QList<const ReportText*> out;
    for (const ReportText* m : Memos(page))
        if (m->text() == text)
            out << m;
    return out;
}

// The single-character views set in the MICR font, in page order.
inline QList<const ReportText*> MicrViews(const ReportPage& page)
{
    QList<const ReportText*> out;
    for (const ReportText* m : Memos(page))
        if (m->font.name == QLatin1String("MICRCHECK"))
            out << m;
    return out;
}

inline QString Joined(const QList<const ReportText*>& views)
{
    QString s;
    for (const ReportText* v : views)
        s += v->text();
    return s;
}

} // namespace penvora::test
