#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include "design/LayoutDesign.h"

class QCheckBox;
class QComboBox;
class QFocusFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace penvora {

class AccountSession;
class FloatSpinEdit;

// What the layout and stub designers share: the working copy of their rows,
// the item editors, and the dragging of an item with the mouse. A window
// builds its own form and items and says how its items are shown.
class DesignerDialog : public QDialog {
    Q_OBJECT
public:
    // The working copy of the loaded rows.
    const QList<DesignerItem>& items() const { return items_; }
    int indexOfItem(int id) const { return penvora::indexOfItem(items_, id); }
    const DragState& drag() const { return drag_; }

    // The editors and buttons both designers show.
    QCheckBox* visibleBox() const { return visibleBox_; }
    QLineEdit* itemNameEdit() const { return itemNameEdit_; }
    QLineEdit* itemTextEdit() const { return itemTextEdit_; }
    QComboBox* fontNameCombo() const { return fontNameCombo_; }
    QComboBox* fontSizeCombo() const { return fontSizeCombo_; }
    QComboBox* fontStyleCombo() const { return fontStyleCombo_; }
    FloatSpinEdit* xPositionSpin() const { return xPositionSpin_; }
    FloatSpinEdit* yPositionSpin() const { return yPositionSpin_; }
    FloatSpinEdit* xEndSpin() const { return xEndSpin_; }
    FloatSpinEdit* yEndSpin() const { return yEndSpin_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* closeButton() const { return closeButton_; }

protected:
    // The location editors' ranges: across and down.
    // pixelsPerInch: the screen scale of the check picture the items are
    // placed on, the main window's.
    DesignerDialog(AccountSession& session, int pixelsPerInch, SpinRange xRange, SpinRange yRange, QWidget* parent);

    int pixelsPerInch() const { return pixelsPerInch_; }

    // The "Item Properties" editors in their box, from "Visible" to "Font
    // Style"; the name, text and font name fields are fieldWidth wide.
    void buildItemProperties(QGroupBox* box, int fieldWidth, const QRect& styleLabel, const QRect& styleCombo);
    // The four location editors in the "Item Location" box, one under the
    // other from the top, their captions to the left of fieldLeft.
    void buildLocationEditors(QGroupBox* box, int fieldLeft, int fieldWidth);
    // Save, Close, Visible, the font boxes and the X and Y editors.
    void connectSharedEditors();
    void fillFontNames();
    // An item the mouse drags.
    void watchItem(int id, QWidget* item);
    // Tab goes through the items in the order the eye reads them where they
    // stand now; called once they are placed, not after each move.
    void orderItemsForTab();
    // Nothing selected: every editor disabled.
    virtual void disableEditors();

    DesignerItem* selectedRecord();
    // The editors both designers fill from a selected record: "Visible" to
    // "Font Style", the X and Y editors and whether the end editors are open.
    void fillSharedEditors(const DesignerItem& record);
    // A stored position in inches; one that is not a number reads as where
    // the item stands (pixels).
    double inchesOr(const QString& text, int pixels) const;

    // The item control of an item number; null for items without one.
    virtual QWidget* itemWidget(int id) const = 0;
    // Fills the editors from a record the user selected.
    virtual void fillEditors(DesignerItem record) = 0;
    // Every item in its unselected colour.
    virtual void resetItemColours() = 0;
    // Applies what was typed for the selected item before another is
    // selected or the rows are saved.
    virtual void commitEdits() {}
    // Shows a pressed picture item's picture beside the editors.
    virtual void previewPicture(const QLabel*) {}
    // After a drag of that item ends.
    virtual void itemReleased(int) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

    AccountSession& session_;
    QList<DesignerItem> items_;

    QCheckBox* visibleBox_ = nullptr;
    QLineEdit* itemNameEdit_ = nullptr;
    QLineEdit* itemTextEdit_ = nullptr;
    QComboBox* fontNameCombo_ = nullptr;
    QComboBox* fontSizeCombo_ = nullptr;
    QComboBox* fontStyleCombo_ = nullptr;
    FloatSpinEdit* xPositionSpin_ = nullptr;
    FloatSpinEdit* yPositionSpin_ = nullptr;
    FloatSpinEdit* xEndSpin_ = nullptr;
    FloatSpinEdit* yEndSpin_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;

private:
    void pressItem(int id, const QPoint& cursor);
    // Makes the item the one the editors show, in red; false for an item
    // without a row.
    bool selectItem(int id);
    void dragItem(const QPoint& cursor);
    void releaseItem();

    void applyVisible();
    void applyXPosition();
    void applyYPosition();
    void applyFontName();
    void applyFontSize();
    void applyFontStyle();
    void saveItems();

    int pixelsPerInch_;
    SpinRange xRange_;
    SpinRange yRange_;
    DragState drag_;
    int pressedItem_ = 0;   // the item the press in progress started on
    QHash<QObject*, int> itemOf_;
    QFocusFrame* focusFrame_ = nullptr;   // round the item Tab is on
};

} // namespace penvora
