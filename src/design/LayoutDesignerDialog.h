#pragma once

#include <QHash>

#include "design/DesignerDialog.h"

namespace penvora {

// The layout designer: the check face between inch rulers with every item
// of the account's layout rows, moved by dragging or typed into the editors
// below. Changes live in the working copy of the rows until Save writes them.
class LayoutDesignerDialog : public DesignerDialog {
    Q_OBJECT
public:
    LayoutDesignerDialog(AccountSession& session, int pixelsPerInch, QWidget* parent = nullptr);

    // The item control of an item number; null for items without one.
    QWidget* itemControl(int id) const { return controls_.value(id); }
    QWidget* itemControl(LayoutItem item) const { return itemControl(int(item)); }

    QComboBox* lineSizeCombo() const { return lineSizeCombo_; }
    QCheckBox* micrBox() const { return micrBox_; }
    QPushButton* restoreButton() const { return restoreButton_; }
    // The "Display Custom ..." box of a custom item (23 to 28).
    QCheckBox* customBox(int item) const { return customBoxes_.value(item); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* itemWidget(int id) const override { return itemControl(id); }
    void disableEditors() override;
    void fillEditors(DesignerItem record) override;
    void resetItemColours() override;
    // Wording typed into "Item Text" belongs to the item it was typed for.
    void commitEdits() override { applyItemText(); }
    void previewPicture(const QLabel* picture) override;
    void itemReleased(int id) override;

private:
    QWidget* buildCheckPicture();
    void buildPropertiesPanel();
    void buildLocationPanel();
    void connectEditors();
    void buildItems(QWidget* checkFace);

    void loadAccount();
    void loadItems();
    void setCustomDisplay(int item, bool shown);
    void placeItem(const DesignerItem& record);

    QWidget* selectedControl();

    void applyXEnd();
    void applyYEnd();
    void applyLineSize();
    void applyItemText();
    void showCustomItem(int item, QCheckBox* box);
    void storeMicrFlag();
    void restoreDefaults();

    QComboBox* lineSizeCombo_ = nullptr;
    QLabel* picturePreview_ = nullptr;
    QCheckBox* micrBox_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    bool itemTextEdited_ = false; // typed into "Item Text" since it was filled
    QHash<int, QWidget*> controls_;
    QHash<int, QCheckBox*> customBoxes_;
};

} // namespace penvora
