#pragma once

#include <QHash>
#include <QLabel>

#include "design/DesignerDialog.h"

namespace penvora {

// The stub designer: the seven stub items (30 to 36) on a picture of the
// stub, dragged or typed into place and saved to the rows that exist. The
// rulers mark inches at 96 pixels; the labels stand at the screen scale.
class StubDesignerDialog : public DesignerDialog {
    Q_OBJECT
public:
    StubDesignerDialog(AccountSession& session, int pixelsPerInch, QWidget* parent = nullptr);

    QLabel* itemControl(int id) const { return labels_.value(id); }
    QLabel* itemControl(LayoutItem item) const { return itemControl(int(item)); }
    QCheckBox* customTextBox() const { return customTextBox_; }

protected:
    void showEvent(QShowEvent* event) override;
    QWidget* itemWidget(int id) const override { return itemControl(id); }
    void fillEditors(DesignerItem record) override;
    void resetItemColours() override;

private:
    QWidget* buildStubPicture();
    void buildItems(QWidget* stubFace);
    void buildEditors();
    void connectEditors();

    void loadItems();

    void showCustomText();
    void applyItemText();
    void applyEnd(const FloatSpinEdit* editor, QString DesignerItem::*field);

    QCheckBox* customTextBox_ = nullptr;
    bool shown_ = false;
    QHash<int, QLabel*> labels_;
};

} // namespace penvora
