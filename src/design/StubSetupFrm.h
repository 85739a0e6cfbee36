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

// The stub designer: the seven stub items (30 to 36) on a picture of the
// stub, dragged or typed into place and saved to the rows that exist. The
// rulers mark inches at 96 pixels; the labels stand at the screen scale.
class TStubSetupFrm : public QDialog {
    Q_OBJECT
public:
    explicit TStubSetupFrm(TDataModule1& dm, QWidget* parent = nullptr);

    void InitFrmPos();
    int GetIndex(int id) const { return penvora::GetIndex(Infos, id); }
    void ResetEditable(TInfoRecord r);
    void ResetColor();

    // Handlers, public so tests can drive them as the user would.
    void FormShow();
    void btnSaveClick();
    void btnCloseClick();
    void CheckBox1Click();
    void cbCustomTextChange();
    void cmbFontNameChange();
    void cmbFontSizeChange();
    void cmbFontStyleChange();
    void EdtItemTextChange();
    void fse_xChange();
    void fse_yChange();

    QLabel* Item(int id) const { return items_.value(id); }
    const DragState& Drag() const { return drag_; }

    // The working copy of the loaded stub rows.
    QList<TInfoRecord> Infos;

    QWidget* Panel1;
    QWidget* Panel6;
    TMekRuler* MekRuler1;
    TMekRuler* MekRuler2;
    TMekRulerCorner* MekRulerCorner1;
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
    QCheckBox* cbCustomText;
    QLabel* Label15;
    QPushButton* btnSave;
    QPushButton* btnClose;
    QPushButton* btnHelp;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    TInfoRecord* selected();

    void ItemMouseDown(int id, const QPoint& cursor);
    void ItemMouseMove(const QPoint& cursor);
    void ItemMouseUp();

    TDataModule1& dm_;
    DragState drag_;
    int pressedItem_ = 0;
    bool shown_ = false;
    QHash<int, QLabel*> items_;
    QHash<QObject*, int> itemOf_;
};

} // namespace penvora
