#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QList>

#include "platform/Report.h"
#include "platform/Sqlite3Dataset.h"
#include "store/DataModule.h"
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
        dm.CurAccount = QStringLiteral("Test");
        const QString path = dm.CurrentAccountPath();
        dm.CreateDatabase(path);
        dm.InitFldData(path);
        dm.InitBankData(path);
    }

    void Exec(const QString& sql, const QVariantList& params = {})
    {
        SqliteConnection conn(dm.CurrentAccountPath(), false);
        conn.exec(sql, params);
    }

    QVariant Scalar(const QString& sql)
    {
        TSqlite3Dataset ds(dm.CurrentAccountPath());
        ds.Open(sql, {});
        ds.First();
        return ds.Eof() ? QVariant() : ds.Value(0, 0);
    }

    // Puts a supplied picture into the program folder under a name.
    void SupplyPicture(const char* resource, const QString& name)
    {
        QFile::copy(QStringLiteral(PENVORA_RESOURCES "/") + QLatin1String(resource), folder.file(name));
    }

    TempFolder folder;
    TDataModule1 dm{folder.path()};
    TfrReport report;
};

inline QList<const TfrMemoView*> Memos(const TfrPage& page)
{
    QList<const TfrMemoView*> out;
    for (int i = 0; i < page.Count(); ++i)
        if (page.Object(i).kind() == TfrView::Kind::Memo)
            out << static_cast<const TfrMemoView*>(&page.Object(i));
    return out;
}

inline QList<const TfrView*> ViewsOf(const TfrPage& page, TfrView::Kind kind)
{
    QList<const TfrView*> out;
    for (int i = 0; i < page.Count(); ++i)
        if (page.Object(i).kind() == kind)
            out << &page.Object(i);
    return out;
}

// Memos whose whole text is the given one, in page order.
inline QList<const TfrMemoView*> MemosWithText(const TfrPage& page, const QString& text)
{
    QList<const TfrMemoView*> out;
    for (const TfrMemoView* m : Memos(page))
        if (m->Text() == text)
            out << m;
    return out;
}

// The single-character views set in the MICR font, in page order.
inline QList<const TfrMemoView*> MicrViews(const TfrPage& page)
{
    QList<const TfrMemoView*> out;
    for (const TfrMemoView* m : Memos(page))
        if (m->Font.Name == QLatin1String("MICRCHECK"))
            out << m;
    return out;
}

inline QString Joined(const QList<const TfrMemoView*>& views)
{
    QString s;
    for (const TfrMemoView* v : views)
        s += v->Text();
    return s;
}

} // namespace penvora::test
