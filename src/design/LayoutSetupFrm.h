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
class TDataModule1;
class TMekRuler;
class TMekRulerCorner;

// The layout designer: the check face between inch rulers with every item
// of the account's layout rows, moved by dragging or typed into the editors
// below. Changes live in the working copy Infos until Save writes them.
class TLayoutSetupFrm : public QDialog {
    Q_OBJECT
public:
    explicit TLayoutSetupFrm(TDataModule1& dm, QWidget* parent = nullptr);

    // Rebuilds Infos from the account and places every item.
    void InitXAndYPos();
    // Nothing selected: every editor disabled.
    void InitFrmPos();
    int GetIndex(int id) const { return penvora::GetIndex(Infos, id); }
    void ResetEditable(TInfoRecord r);
    void ResetColor();

    // Handlers, public so tests can drive them as the user would.
    void btnSaveClick();
    void btnCloseClick();
    void btnRestoreClick();
    void CheckBox1Click();
    void CheckBox2Change();
    void cmbFontNameChange();
    void cmbFontSizeChange();
    void cmbFontStyleChange();
    void cmbLineSizeChange();
    void EdtItemTextExit();
    void fse_xChange();
    void fse_yChange();
    void fse_end_xChange();
    void fse_end_yChange();
    void CustomBoxChange(int item, QCheckBox* box);

    // The item control of an item number; null for items without one.
    QWidget* Item(int id) const { return items_.value(id); }
    const DragState& Drag() const { return drag_; }

    // The working copy of the loaded layout rows.
    QList<TInfoRecord> Infos;

    QWidget* Panel1;
    QWidget* Panel6;
    TMekRulerCorner* MekRulerCorner1;
    TMekRuler* MekRuler1;
    TMekRuler* MekRuler2;
    QGroupBox* GroupBox1;   // "Item Properties"
    QGroupBox* GroupBox2;   // "Item Location"
    QGroupBox* GroupBox3;   // "Actions"
    FloatSpinEdit* fse_x;
    FloatSpinEdit* fse_y;
    FloatSpinEdit* fse_end_x;
    FloatSpinEdit* fse_end_y;
    QComboBox* cmbLineSize;
    QLabel* ImgPrev;
    QCheckBox* CheckBox1;
    QLineEdit* EdtItemName;
    QLineEdit* EdtItemText;
    QComboBox* cmbFontName;
    QComboBox* cmbFontSize;
    QComboBox* cmbFontStyle;
    QCheckBox* cbVisCustLine0;
    QCheckBox* cbVisCustLine1;
    QCheckBox* cbVisCustLine2;
    QCheckBox* cbVisCustText0;
    QCheckBox* cbVisCustText1;
    QCheckBox* cbVisCustText2;
    QLabel* Label15;
    QCheckBox* CheckBox2;
    QPushButton* btnSave;
    QPushButton* btnClose;
    QPushButton* btnRestore;
    QPushButton* btnHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void buildItems();
    void FormCreate();
    void placeItem(const TInfoRecord& r);
    void setCustomDisplay(int item, bool shown);
    // The selected record, or null when nothing is selected in this window.
    TInfoRecord* selected();
    QWidget* selectedItem();
    void commitItemText();

    void ItemMouseDown(int id, const QPoint& cursor);
    void ItemMouseMove(const QPoint& cursor);
    void ItemMouseUp();

    TDataModule1& dm_;
    DragState drag_;
    int pressedItem_ = 0;         // the item the press in progress started on
    bool itemTextEdited_ = false; // typed into "Item Text" since it was filled
    QHash<int, QWidget*> items_;
    QHash<QObject*, int> itemOf_;
    QHash<int, QCheckBox*> customBoxes_;
};

} // namespace penvora
