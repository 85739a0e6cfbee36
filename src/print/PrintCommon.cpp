/*
 * Converts print offsets and check slot positions into inches using Extended arithmetic, builds
 * the font for a printed row, and loads pictures for a printout. PrintPictures::Load keeps each
 * stored name's image for the object's lifetime, including a null one, so a picture is resolved
 * and read at most once. It reports an unreadable file only once per path. AddPicture places a
 * picture only when Load returned an image, sizing it by the span between two inch positions
 * converted to report units.
 */
#include "print/PrintCommon.h"

#include <QFileInfo>

#include "platform/DatabaseError.h"
#include "platform/Units.h"
#include "store/DataModule.h"

namespace penvora::print {

CheckOrigin OriginFromOffsets(double offsetLeft, double offsetRight, double offsetUp, double offsetDown)
{
    // The horizontal part combines offsetRight minus offsetLeft with 2.5 through AddExtended; the
    // vertical part comes from BaseYInches on the down and up offsets.
    return {AddExtended(offsetRight, -offsetLeft, 2.5), BaseYInches(offsetDown, offsetUp)};
}

double SlotOffsetInches(int slot, double margin)
{
    const Extended p = Extended::fromInt(slot);
    // Two products are summed here, slot*2.5 + slot*margin; slot 2 with margin 0.5 gives 5.0 + 1.0
    // = 6.0. BlankSlotOffsetInches reaches the same exact value in a different order of Extended
    // operations.
    return (p * Extended::fromDouble(2.5) + p * Extended::fromDouble(margin)).toDouble();
}

double BlankSlotOffsetInches(int slot, double margin)
{
    return (Extended::fromInt(slot) * (Extended::fromDouble(2.5) + Extended::fromDouble(margin))).toDouble();
}

int StrToInt(const QString& text)
{
    bool ok = false;
    // Trimmed first, so " 42 " gives 42; "4.2" or an empty text throws, and the message quotes the
    // untrimmed text.
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("\"%1\" is not a valid integer value").arg(text));
    return n;
}

TfrFont RowFont(const QString& name, int size, const QString& fontType)
{
    TfrFont font;
    font.Name = name;
    font.Size = size;
    // "1" gives bold and "2" gives italic; any other value gives a plain font, never bold and
    // italic together.
    font.Bold = fontType == QLatin1String("1");
    font.Italic = fontType == QLatin1String("2");
    return font;
}

double SpanInches(double from, double to)
{
    // The result is to minus from, so it is negative when to lies before from.
    return AddExtended(to, -from);
}

QImage PrintPictures::Load(const QString& stored, const QString& what, QStringList& problems)
{
    // The file is looked at once per printout, not once per check.
    if (auto it = byStored_.constFind(stored); it != byStored_.constEnd())
        return *it;
    // A missing file, or one IsPicFile refuses, leaves the image null; that null is still cached
    // below, so the path is not checked again.
    const QString path = dm_.PicturePath(stored);
    QImage image;
    if (QFileInfo(path).isFile() && IsPicFile(path)) {
        image = cache_.Load(path);
        // reported_ is keyed by path rather than stored name, so two stored names that lead to the
        // same unreadable file produce one problem line.
        if (image.isNull() && !reported_.contains(path)) {
            reported_.insert(path);
            problems << QStringLiteral("The %1 picture \"%2\" could not be read; it was left out.").arg(what, path);
        }
    }
    byStored_.insert(stored, image);
    return image;
}

void AddPicture(TfrPage& page, PrintPictures& pictures, const QString& stored, const QString& what,
                QStringList& problems, int left, int top, double xPos, double xEndPos, double yPos, double yEndPos)
{
    const QImage image = pictures.Load(stored, what, problems);
    // With no image nothing is added to the page; a read failure is already recorded in problems
    // by Load.
    if (image.isNull())
        return;
    TfrPictureView& v = page.AddPicture();
    v.SetBounds(left, top, ReportUnitsX(SpanInches(xPos, xEndPos)), ReportUnitsY(SpanInches(yPos, yEndPos)));
    v.Picture = image;
}

} // namespace penvora::print
