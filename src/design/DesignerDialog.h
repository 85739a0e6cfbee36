#pragma once

#include <QDialog>
#include <QHash>
#include <QList>

#include "design/LayoutDesign.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace penvora {

class FloatSpinEdit;
class AccountSession;
class Ruler;
class RulerCorner;

// What the layout and stub designers share: the working copy of their rows,
// the item editors, and the dragging of an item with the mouse. A window
// builds its own form and items and says how its items are shown.
class DesignerDialog : public QDialog {
    Q_OBJECT
public:
    int indexOfItem(int id) const { return penvora::indexOfItem(items, id); }
    const DragState& drag() const { return drag_; }
    // Fills the editors from a record the user selected.
    virtual void resetEditable(DesignerItem r) = 0;
    // Every item in its unselected colour.
    virtual void resetColor() = 0;
    // Nothing selected: every editor disabled.
    void initFrmPos();

    // Handlers, public so tests can drive them as the user would.
    void btnSaveClick();
    void btnCloseClick();
    void CheckBox1Click();
    void cmbFontNameChange();
    void cmbFontSizeChange();
    void cmbFontStyleChange();
    void fse_xChange();
    void fse_yChange();

    // The working copy of the loaded rows.
    QList<DesignerItem> items;

    QWidget* Panel1;
    QWidget* Panel6;
    RulerCorner* MekRulerCorner1;
    Ruler* MekRuler1;
    Ruler* MekRuler2;
    QGroupBox* GroupBox1;   // "Item Properties"
    QGroupBox* GroupBox2;   // "Item Location"
    QGroupBox* GroupBox3;   // "Actions"
    QCheckBox* CheckBox1;
    QLineEdit* EdtItemName;
    QLineEdit* EdtItemText;
    QComboBox* cmbFontName;
    QComboBox* cmbFontSize;
    QComboBox* cmbFontStyle;
    FloatSpinEdit* fse_x;
    FloatSpinEdit* fse_y;
    FloatSpinEdit* fse_end_x;
    FloatSpinEdit* fse_end_y;
    QLabel* Label15;
    QPushButton* btnSave;
    QPushButton* btnClose;
    QPushButton* btnHelp;

protected:
    // The location editors' ranges: across and down.
    // pixelsPerInch: the screen scale of the check picture the items are
    // placed on, the main window's.
    DesignerDialog(AccountSession& session, int pixelsPerInch, SpinRange xRange, SpinRange yRange, QWidget* parent);

    int pixelsPerInch() const { return pixelsPerInch_; }

    // The "Item Properties" editors in GroupBox1, from "Visible" to "Font
    // Style"; the name, text and font name fields are fieldWidth wide.
    void buildItemProperties(int fieldWidth, const QRect& styleLabel, const QRect& styleCombo);
    // The four location editors in GroupBox2, one under the other from the
    // top, their captions to the left of fieldLeft.
    void buildLocationEditors(int fieldLeft, int fieldWidth);
    // Save, Close, Visible, the font boxes and the X and Y editors.
    void connectSharedEditors();
    void fillFontNames();

    // An item the mouse drags.
    void watchItem(int id, QWidget* item);
    DesignerItem* selected();
    // The editors both designers fill from a selected record: "Visible" to
    // "Font Style", the X and Y editors and whether the end editors are open.
    void resetSharedEditors(const DesignerItem& r);
    // A stored position in inches; one that is not a number reads as where
    // the item stands (pixels).
    double inchesOr(const QString& text, int pixels) const;

    // The item control of an item number; null for items without one.
    virtual QWidget* itemWidget(int id) const = 0;
    // Applies what was typed for the selected item before another is
    // selected or the rows are saved.
    virtual void commitEdits() {}
    // Shows a pressed picture item's picture beside the editors.
    virtual void previewPicture(const QLabel*) {}
    // After a drag of that item ends.
    virtual void itemReleased(int) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void ItemMouseDown(int id, const QPoint& cursor);
    void ItemMouseMove(const QPoint& cursor);
    void ItemMouseUp();

    AccountSession& session_;
    int pixelsPerInch_;

private:
    SpinRange xRange_;
    SpinRange yRange_;
    DragState drag_;
    int pressedItem_ = 0;   // the item the press in progress started on
    QHash<QObject*, int> itemOf_;
};

} // namespace penvora
