/*
 * Places layout items of a check onto report pages. readAccountFace turns the settings row into
 * the origin and the texts every check shares. A CheckSlot turns a row's inch positions into
 * report units for one slot of the page. placeItem adds the text, line, picture or per-character
 * MICR views. PrintPictures keeps one decoded image per stored name for the whole printout.
 */
#include "print/PagePlacement.h"

#include <QFileInfo>

#include "platform/Units.h"
#include "store/AccountSession.h"
#include "store/AccountSettings.h"
#include "store/PictureFiles.h"

namespace penvora::print {

namespace {

// The difference of two inch positions, formed wide and rounded once.
double spanInches(double from, double to)
{
    // For example, xPos 1.0 and xEndPos 3.5 give a span of 2.5 inches.
    return addExtended(to, -from);
}

void placeText(ReportPage& page, int left, int top, const PageItem& item, const QString& text)
{
    // The view takes the item's own width and height, not the text's measured size. A longer text
    // is only fitted by changing item.width beforehand.
    ReportText& view = page.addMemo();
    view.setBounds(left, top, item.width, item.height);
    view.memo << text;
    view.font = item.font;
}

} // namespace

AccountFace readAccountFace(const AccountSettings& settings)
{
    AccountFace face;
    face.origin =
        originFromOffsets(settings.offsetLeft(), settings.offsetRight(), settings.offsetUp(), settings.offsetDown());
    face.bankBlock = settings.bankBlock();
    face.ownerAddress = settings.ownerAddress();
    face.transitCode = settings.transitCode();
    face.owner = settings.personalInfo1();
    face.logo = settings.logo();
    face.signature = settings.signature();
    // The order of these four values follows MicrValues' member order: routing number, account
    // number, then the check-number prefix and suffix.
    face.micr = {settings.routingNumber(), settings.accountNumber(), settings.checkNumberPrefix(),
                 settings.checkNumberSuffix()};
    return face;
}

CheckOrigin originFromOffsets(double offsetLeft, double offsetRight, double offsetUp, double offsetDown)
{
    // Across is offsetRight - offsetLeft + 2.5. For example, left 0.1 and right 0.3 give baseX 2.7
    // inches.
    return {addExtended(offsetRight, -offsetLeft, 2.5), baseYInches(offsetDown, offsetUp)};
}

CheckSlot CheckSlot::onCheckPage(const CheckOrigin& origin, int slot, double margin)
{
    const Extended n = Extended::fromInt(slot);
    // Slot 2 with margin 0.36 gives 2*2.5 + 2*0.36 = 5.72 inches below the origin. The two
    // products are summed after being formed separately.
    return {origin, (n * Extended::fromDouble(2.5) + n * Extended::fromDouble(margin)).toDouble(), false};
}

CheckSlot CheckSlot::onBlankCheckPage(const CheckOrigin& origin, int slot, double margin)
{
    // Slot 2 with margin 0.36 gives 2*(2.5+0.36) = 5.72 inches. The sum is formed before the
    // product, and the slot is flagged so top() adds in the blank-check order.
    return {origin,
            (Extended::fromInt(slot) * (Extended::fromDouble(2.5) + Extended::fromDouble(margin))).toDouble(), true};
}

int CheckSlot::left(double xPos) const
{
    return reportUnitsX(addExtended(origin_.baseX, xPos));
}

int CheckSlot::top(double yPos) const
{
    // The same three terms are added in a different order for blank-check slots and check slots.
    // This keeps each kind's rounding as it was.
    return reportUnitsY(blankCheck_ ? addExtended(yPos, offsetDown_, origin_.baseY)
                                    : addExtended(origin_.baseY, yPos, offsetDown_));
}

void placeItem(ReportPage& page, const CheckSlot& slot, const PageItem& item)
{
    const int left = slot.left(item.xPos);
    const int top = slot.top(item.yPos);
    switch (item.kind) {
    case PageItem::Kind::Text:
        // Only texts are shifted by lowered. Lines, pictures and MICR characters use the slot's
        // top as it is.
        placeText(page, left, top + item.lowered, item, item.text);
        break;
    case PageItem::Kind::Line: {
        ReportLine& line = page.addLine();
        // A line has zero height. Its width is the span from xPos to xEndPos, and its thickness is
        // frameWidth.
        line.setBounds(left, top, reportUnitsX(spanInches(item.xPos, item.xEndPos)), 0);
        line.frameWidth = item.frameWidth;
        line.fillColor = Qt::black;
        break;
    }
    case PageItem::Kind::Picture:
        // A null image adds no view at all, so a missing logo or signature leaves its area empty.
        if (!item.picture.isNull()) {
            ReportPicture& view = page.addPicture();
            view.setBounds(left, top, reportUnitsX(spanInches(item.xPos, item.xEndPos)),
                           reportUnitsY(spanInches(item.yPos, item.yEndPos)));
            view.picture = item.picture;
        }
        break;
    case PageItem::Kind::MicrLine:
        // Each character gets its own view of item.width by item.height at micrCharLeftInches. All
        // characters share the slot's top.
        for (int k = 0; k < item.text.size(); ++k)
            placeText(page, reportUnitsX(micrCharLeftInches(slot.baseX(), item.xPos, k)), top, item,
                      QString(item.text.at(k)));
        break;
    }
}

ReportFont rowFont(const QString& name, int size, const QString& fontType)
{
    ReportFont font;
    font.name = name;
    font.size = size;
    // Only "1" makes the font bold and only "2" makes it italic. Any other value, or an empty one,
    // gives plain text, and a font is never both.
    font.bold = fontType == QLatin1String("1");
    font.italic = fontType == QLatin1String("2");
    return font;
}

// Null results are cached too, so a missing file is not looked up again. reported_ is keyed by
// path, so two stored names that resolve to one undecodable file report it once. A file that is
// absent or fails isPictureFile gives a null image with no problem line.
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

} // namespace penvora::print
