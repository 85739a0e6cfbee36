#pragma once

#include <QHash>

#include "design/DesignerDialog.h"

namespace penvora {

// The layout designer: the check face between inch rulers with every item
// of the account's layout rows, moved by dragging or typed into the editors
// below. Changes live in the working copy Infos until Save writes them.
class LayoutDesignerDialog : public DesignerDialog {
    Q_OBJECT
public:
    LayoutDesignerDialog(AccountSession& session, int pixelsPerInch, QWidget* parent = nullptr);

    // Rebuilds Infos from the account and places every item.
    void initXAndYPos();
    // Nothing selected: every editor disabled.
    void initFrmPos();
    void resetEditable(DesignerItem r) override;
    void resetColor() override;

    // Handlers, public so tests can drive them as the user would.
    void btnRestoreClick();
    void CheckBox2Change();
    void cmbLineSizeChange();
    void EdtItemTextExit();
    void fse_end_xChange();
    void fse_end_yChange();
    void CustomBoxChange(int item, QCheckBox* box);

    // The item control of an item number; null for items without one.
    QWidget* itemControl(int id) const { return items_.value(id); }

    QComboBox* cmbLineSize;
    QLabel* ImgPrev;
    QCheckBox* cbVisCustLine0;
    QCheckBox* cbVisCustLine1;
    QCheckBox* cbVisCustLine2;
    QCheckBox* cbVisCustText0;
    QCheckBox* cbVisCustText1;
    QCheckBox* cbVisCustText2;
    QCheckBox* CheckBox2;
    QPushButton* btnRestore;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* itemWidget(int id) const override { return itemControl(id); }
    // Wording typed into "Item Text" belongs to the item it was typed for.
    void commitEdits() override { EdtItemTextExit(); }
    void previewPicture(const QLabel* picture) override;
    void itemReleased(int id) override;

private:
    void buildForm();
    void buildItems();
    void FormCreate();
    void placeItem(const DesignerItem& r);
    void setCustomDisplay(int item, bool shown);
    QWidget* selectedItem();

    bool itemTextEdited_ = false; // typed into "Item Text" since it was filled
    QHash<int, QWidget*> items_;
    QHash<int, QCheckBox*> customBoxes_;
};

} // namespace penvora
