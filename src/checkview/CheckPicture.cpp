/*
 * Draws the check face on screen with one label, panel or picture control per layout item. The
 * constructor makes each control at a fixed design place. applyLayout then moves, styles and shows
 * the controls from the layout rows, and applyTexts fills in the texts. applyLayout also records
 * where the payee, the amount and the amount in words stand, rebuilds the FaceFitter, and refits
 * any face already shown. showTexts sets the fitted sizes and lowers those labels so a smaller
 * text keeps the layout's baseline.
 */
#include "checkview/CheckPicture.h"

#include <QLabel>
#include <QPixmap>

#include "check/MicrLine.h"
#include "platform/TextFormats.h"
#include "platform/Units.h"
#include "store/AccountSession.h"
#include "store/PictureFiles.h"
#include "widgets/FormMakers.h"

namespace penvora {

ScreenPlacement placeOnScreen(const LayoutRow& row, int ppi)
{
    ScreenPlacement p;
    p.kind = kindOfItem(row.id);
    // An id with no known kind gets a placement of kind None, which placeControl ignores.
    if (p.kind == ItemKind::None)
        return p;
    p.left = inchesToPixels(row.xPos, ppi);
    p.top = inchesToPixels(row.yPos, ppi);
    p.visible = row.shown();
    switch (p.kind) {
    // A text label takes its caption, then falls through to take the same font fields as a data
    // label.
    case ItemKind::TextLabel:
        p.caption = row.fldText;
        [[fallthrough]];
    case ItemKind::DataLabel:
        p.fontName = row.fontName;
        p.fontSize = row.fontSize;
        p.bold = row.bold();
        p.italic = row.italic();
        break;
    case ItemKind::Line:
        // Width is the end pixel minus the start pixel. An end left of the start gives a negative
        // width, which placeControl clamps to zero.
        p.width = inchesToPixels(row.xEndPos, ppi) - p.left;
        // A line's height is the row's thickness taken directly as pixels, not converted from
        // inches.
        p.height = row.lnThick;
        break;
    case ItemKind::Picture:
        p.width = inchesToPixels(row.xEndPos, ppi) - p.left;
        p.height = inchesToPixels(row.yEndPos, ppi) - p.top;
        break;
    case ItemKind::None:
        break;
    }
    return p;
}

void placeControl(QWidget* control, const ScreenPlacement& p, QFont font)
{
    switch (p.kind) {
    case ItemKind::TextLabel:
    case ItemKind::DataLabel: {
        // The cast relies on the constructor making a QLabel for every item that is neither a line
        // nor a picture.
        auto* l = static_cast<QLabel*>(control);
        if (p.kind == ItemKind::TextLabel)
            l->setText(p.caption);
        // An empty font name, or a size of zero or less, keeps the family or size of the font
        // passed in.
        if (!p.fontName.isEmpty())
            font.setFamily(p.fontName);
        if (p.fontSize > 0)
            font.setPointSize(p.fontSize);
        font.setBold(p.bold);
        font.setItalic(p.italic);
        l->setFont(font);
        l->move(p.left, p.top);
        // adjustSize sizes the label to its text and font, so the design width is not kept.
        l->adjustSize();
        break;
    }
    case ItemKind::Line:
    case ItemKind::Picture:
        control->setGeometry(p.left, p.top, qMax(0, p.width), qMax(0, p.height));
        break;
    case ItemKind::None:
        break;
    }
}

CheckFace pictureFace(const CheckFaceValues* check, const AccountSession& session, const QDate& today)
{
    const MicrValues micr{session.routingNumber(), session.accountNumber(), session.checkNumberPrefix(),
                          session.checkNumberSuffix()};
    // With a check, the face comes from checkFace and the session's MICR values. Without one, a
    // fixed sample face is built from the session's current check number and today's date.
    if (check)
        return checkFace(*check, micr);
    CheckFace sample;
    sample.memo = QStringLiteral("Test Pay Check....");
    sample.checkNo = session.currentCheckNo();
    sample.payee = QStringLiteral("testUser");
    sample.amount = QStringLiteral("**100.00");
    sample.amountWords = QStringLiteral("One Hundrand and 00/100");
    sample.date = shownDate(today);
    // The sample's MICR line uses the sample's own check number.
    sample.micr = micrLine(micr.routingNumber, micr.accountNumber, micr.prefix, sample.checkNo, micr.suffix);
    return sample;
}

namespace {

// The texts set in a size fitted to their line.
bool isFittedItem(int id)
{
    // The int is cast without a range check; only equality with the three fitted items matters.
    const LayoutItem item = LayoutItem(id);
    return item == LayoutItem::PayeeName || item == LayoutItem::Amount || item == LayoutItem::TextAmount;
}

struct DesignItem {
    LayoutItem item;
    const char* name;
    int left, top, width, height;
};

using I = LayoutItem;

// Where each control stands before the first layout pass, and where it stays
// when the account has no row for it or its row cannot be read. Labels start
// empty: what they show comes from the layout rows and the check.
const DesignItem kDesign[] = {
    {I::Amount, "lblAmount", 464, 93, 51, 13},
    {I::AmountLine, "ShpAmount", 21, 131, 435, 2},
    {I::BankInformation, "lblBankInfo", 19, 136, 68, 13},
    {I::BankTransitCode, "lblTransitCode", 448, 36, 89, 13},
    {I::CheckNumber, "lblCheckNO", 499, 13, 29, 13},
    {I::CheckNumberText, "lblCheckNOTxt", 475, 13, 22, 13},
    {I::PersonName, "lblCompInfo", 21, 13, 72, 12},
    {I::Date, "lblDate", 479, 58, 66, 13},
    {I::DateText, "lblDateText", 440, 58, 31, 13},
    {I::Dollar, "LblDollar", 458, 93, 7, 13},
    {I::Logo, "ImgLogo", 192, 13, 170, 56},
    {I::Memo, "lblMemo", 51, 188, 110, 13},
    {I::MemoLine, "ShpMemo", 51, 199, 200, 2},
    {I::MemoText, "lblMemoText", 23, 188, 22, 13},
    {I::OrderOf, "lblOrder", 23, 93, 58, 13},
    {I::PayToLine, "ShpPayLine", 88, 105, 368, 2},
    {I::PayToTheText, "LblPayToText", 21, 80, 66, 13},
    {I::PayeeName, "lblPayeeName", 94, 90, 53, 13},
    {I::Signature, "imgSignature", 363, 139, 198, 59},
    {I::SignatureLine, "ShpSignature", 363, 199, 200, 2},
    {I::TextAmount, "lblAounmtText", 21, 117, 97, 13},
    {I::CustomText0, "LblCustom1", 40, 241, 109, 13},
    {I::CustomText1, "LblCustom2", 266, 241, 73, 13},
    {I::CustomText2, "LblCustom3", 469, 241, 73, 13},
    {I::CustomLine0, "ShpCustom1", 40, 256, 123, 2},
    {I::CustomLine1, "ShpCustom2", 176, 256, 191, 2},
    {I::CustomLine2, "ShpCustom3", 376, 256, 187, 2},
    {I::TextDollars, "lblDollarText", 464, 117, 41, 13},
    {I::Micr, "LblMICR", 64, 223, 51, 13},
    {I::HomeAddr, "lblCompAddr", 21, 29, 79, 12},
};

} // namespace

CheckPicture::CheckPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel4"));
    setFill(this, QColor(236, 246, 249));

    for (const DesignItem& d : kDesign) {
        QWidget* w;
        const int id = int(d.item);
        // Lines are black panels. Pictures are QLabels with scaled contents, so a pixmap stretches
        // to the control's bounds.
        switch (kindOfItem(id)) {
        case ItemKind::Line: {
            w = makePanel(QString(), QRect(), Qt::black, this);
            break;
        }
        case ItemKind::Picture: {
            auto* img = new QLabel(this);
            img->setScaledContents(true);
            w = img;
            break;
        }
        default: {
            auto* l = new QLabel(this);
            // Plain text, so a stored payee or memo is never read as rich text.
            l->setTextFormat(Qt::PlainText);
            // Person name and home address start in a bold 12-pixel font. A readable row for them
            // later replaces it through placeControl.
            if (d.item == LayoutItem::PersonName || d.item == LayoutItem::HomeAddr) {
                QFont f(QStringLiteral("Segoe UI"));
                f.setPixelSize(12);
                f.setBold(true);
                l->setFont(f);
            }
            w = l;
        }
        }
        w->setObjectName(QString::fromLatin1(d.name));
        w->setGeometry(d.left, d.top, d.width, d.height);
        // The starting geometry is kept, so a row with unreadable numbers can fall back to it.
        design_.insert(id, w->geometry());
        if (isCustomItem(id))
            w->setCursor(Qt::PointingHandCursor);
        controls_.insert(id, w);
    }
}

QLabel* CheckPicture::label(int item) const
{
    // Returns null for line panels and for ids with no control, so callers check the result.
    return qobject_cast<QLabel*>(controls_.value(item));
}

bool CheckPicture::setPicture(LayoutItem item, const QString& path)
{
    QLabel* img = label(item);
    // An item with no control has nothing to show and counts as success.
    if (!img)
        return true;
    QPixmap pm;
    // An empty path, or a name isPictureFile rejects, clears the picture and counts as success.
    // Only a wanted file that fails to load returns false.
    const bool wanted = !path.isEmpty() && isPictureFile(path);
    const bool decoded = wanted && pm.load(path);
    // The pixmap is set even when empty, so a previous picture is always cleared.
    img->setPixmap(pm);
    return !wanted || decoded;
}

QStringList CheckPicture::applyLayout(const QList<LayoutRow>& rows, int pixelsPerInch)
{
    QStringList problems;
    for (const LayoutRow& row : rows) {
        // Rows whose ids have no control are skipped.
        QWidget* w = controls_.value(row.id);
        if (!w)
            continue;
        // Each number this item kind uses that cannot be read adds one message to problems.
        const QStringList unreadable = unreadableNumbers(row, numbersUsedBy(kindOfItem(row.id)));
        if (!unreadable.isEmpty()) {
            problems << unreadable;
            // Caption, style and visibility still follow the row; only the
            // place and size come from the design.
            ScreenPlacement p = placeOnScreen(row, pixelsPerInch);
            // A picture keeps the design's size too, not its own.
            auto* l = p.kind == ItemKind::Picture ? nullptr : qobject_cast<QLabel*>(w);
            if (l) {
                if (p.kind == ItemKind::TextLabel)
                    l->setText(p.caption);
                // The fallback font starts from the picture widget's font. The row's size is not
                // applied, so only family, bold and italic follow the row.
                QFont f = font();
                if (!p.fontName.isEmpty())
                    f.setFamily(p.fontName);
                f.setBold(p.bold);
                f.setItalic(p.italic);
                l->setFont(f);
                l->move(design_.value(row.id).topLeft());
                l->adjustSize();
            } else {
                // Lines, pictures and any control that is not a label take the whole design
                // rectangle.
                w->setGeometry(design_.value(row.id));
            }
            w->setVisible(p.visible);
            continue;
        }
        const ScreenPlacement p = placeOnScreen(row, pixelsPerInch);
        // A fresh font each time: only the family carries over from before.
        placeControl(w, p, QFont(w->font().family()));
        w->setVisible(p.visible);
    }
    // An item without a row keeps its last placing.
    for (const LayoutRow& row : rows)
        if (isFittedItem(row.id))
            placed_.insert(row.id, {controls_.value(row.id)->pos(), controls_.value(row.id)->font()});
    // Rebuilt from the same rows, the fitter's lines stay in step with placed_.
    fitter_ = FaceFitter(rows);
    if (face_)
        showTexts();
    return problems;
}

CheckFace CheckPicture::applyTexts(const CheckFace& face)
{
    // The unfitted face is stored, so a later applyLayout refits from the original texts rather
    // than from already-shrunk ones.
    face_ = face;
    return showTexts();
}

CheckFace CheckPicture::showTexts()
{
    auto set = [this](LayoutItem item, const QString& text) {
        if (QLabel* l = label(item)) {
            l->setText(text);
            l->adjustSize();
        }
    };
    // A smaller size is lowered to stand on the line the layout's size
    // stands on, as on paper.
    auto setFitted = [this, &set](LayoutItem item, const QString& text, int pointSize) {
        QLabel* l = label(item);
        // A fitted item with no recorded placing (no layout applied yet, or no row for it) only
        // gets its text.
        if (l && placed_.contains(int(item))) {
            const Placed& placed = placed_[int(item)];
            QFont font = placed.font;
            int lowered = 0;
            // A size of 0 or the layout's own size keeps the layout font and place. For example, a
            // layout font with a 15-pixel ascent set down to a size with an 8-pixel ascent moves
            // the label down 7 pixels, so both baselines meet.
            if (pointSize > 0 && pointSize != font.pointSize()) {
                font.setPointSize(pointSize);
                lowered = QFontMetrics(placed.font).ascent() - QFontMetrics(font).ascent();
            }
            l->setFont(font);
            // The move starts from the recorded position each time, so repeated calls do not add
            // up their shifts.
            l->move(placed.pos + QPoint(0, lowered));
        }
        set(item, text);
    };
    // Fitted afresh from the texts as the check holds them: a text left out
    // under one layout may fit the next.
    CheckFace face = *face_;
    // Fitting a copy leaves face_ with the unfitted texts.
    fitter_.fit(face);
    set(I::Memo, face.memo);
    set(I::CheckNumber, face.checkNo);
    setFitted(I::PayeeName, face.payee, face.payeeSize);
    setFitted(I::Amount, face.amount, face.amountSize);
    setFitted(I::TextAmount, face.amountWords, face.wordsSize);
    set(I::Date, face.date);
    set(I::Micr, face.micr);
    // The returned face carries the fitted sizes and any problems the fitter recorded.
    return face;
}

} // namespace penvora
