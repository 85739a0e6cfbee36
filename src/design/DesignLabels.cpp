/*
 * Label helpers the designers share: a label's text colour is set and read through the WindowText
 * role of its palette, and a row's font fields are applied to it. After a font change the label is
 * resized to fit its text.
 */
#include "design/DesignLabels.h"

#include <QLabel>

namespace penvora {

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

void applyRowFont(QLabel* label, const QString& family, int pointSize, const QString& fontType)
{
    QFont f = label->font();
    if (!family.isEmpty())
        f.setFamily(family);
    if (pointSize > 0)
        f.setPointSize(pointSize);
    // Any type other than "1" or "2", such as "0" or an empty one, clears both bold and italic.
    f.setBold(fontType == QLatin1String("1"));
    f.setItalic(fontType == QLatin1String("2"));
    label->setFont(f);
    // The label is resized to fit its new font, so its geometry matches the text drawn.
    label->adjustSize();
}

} // namespace penvora
