#include "print/PagePlacement.h"

#include <QFileInfo>

#include "platform/Units.h"
#include "store/AccountSession.h"

namespace penvora::print {

CheckOrigin originFromOffsets(double offsetLeft, double offsetRight, double offsetUp, double offsetDown)
{
    return {addExtended(offsetRight, -offsetLeft, 2.5), baseYInches(offsetDown, offsetUp)};
}

double slotOffsetInches(int slot, double margin)
{
    const Extended n = Extended::fromInt(slot);
    return (n * Extended::fromDouble(2.5) + n * Extended::fromDouble(margin)).toDouble();
}

double blankSlotOffsetInches(int slot, double margin)
{
    return (Extended::fromInt(slot) * (Extended::fromDouble(2.5) + Extended::fromDouble(margin))).toDouble();
}

ReportFont rowFont(const QString& name, int size, const QString& fontType)
{
    ReportFont font;
    font.name = name;
    font.size = size;
    font.bold = fontType == QLatin1String("1");
    font.italic = fontType == QLatin1String("2");
    return font;
}

double spanInches(double from, double to)
{
    return addExtended(to, -from);
}

QImage PrintPictures::load(const QString& stored, const QString& what, QStringList& problems)
{
    // The file is looked at once per printout, not once per check.
    if (auto it = byStored_.constFind(stored); it != byStored_.constEnd())
        return *it;
    const QString path = session_.picturePath(stored);
    QImage image;
    if (QFileInfo(path).isFile() && isPictureFile(path)) {
        image = cache_.load(path);
        if (image.isNull() && !reported_.contains(path)) {
            reported_.insert(path);
            problems << QStringLiteral("The %1 picture \"%2\" could not be read; it was left out.").arg(what, path);
        }
    }
    byStored_.insert(stored, image);
    return image;
}

void addPicture(ReportPage& page, PrintPictures& pictures, const QString& stored, const QString& what,
                QStringList& problems, int left, int top, double xPos, double xEndPos, double yPos, double yEndPos)
{
    const QImage image = pictures.load(stored, what, problems);
    if (image.isNull())
        return;
    ReportPicture& view = page.addPicture();
    view.setBounds(left, top, reportUnitsX(spanInches(xPos, xEndPos)), reportUnitsY(spanInches(yPos, yEndPos)));
    view.picture = image;
}

} // namespace penvora::print
