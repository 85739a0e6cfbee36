#pragma once

#include <QList>
#include <QString>

namespace penvora {

// One layout row: where and how one printed item of the check stands.
// Positions are inches from the check's top left corner.
struct LayoutRow {
    int id = 0;
    QString fldName;
    QString fldText;
    QString fontName;
    int fontSize = 0;
    QString fontType;   // "1" bold, "2" italic, anything else regular
    QString fldType;    // "Regular", "Text", "Line", "Graph"
    int lnThick = 0;
    QString lnThickText;    // as stored, for readers that want it whole
    QString fontSizeText;
    double xPos = 0;
    double yPos = 0;
    double xEndPos = 0;
    double yEndPos = 0;
    QString display;    // "1" shown
    bool shown() const { return display == QLatin1String("1"); }
    bool bold() const { return fontType == QLatin1String("1"); }
    bool italic() const { return fontType == QLatin1String("2"); }
};

// What an item of the layout is, by its number: a text filled from the check
// or the account, a fixed text, a line, a picture, or nothing (payee address
// and stub items have no control on the screen).
enum class ItemKind { None, DataLabel, TextLabel, Line, Picture };
ItemKind KindOfItem(int id);

// The layout rows of an account file in the order the file returns them.
// withStubs false leaves out items 30 to 36.
QList<LayoutRow> ReadLayoutRows(const QString& accountPath, bool withStubs);

} // namespace penvora
