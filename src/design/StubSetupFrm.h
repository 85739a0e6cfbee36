#pragma once

#include <QHash>
#include <QLabel>

#include "design/DesignerWindow.h"

namespace penvora {

// The stub designer: the seven stub items (30 to 36) on a picture of the
// stub, dragged or typed into place and saved to the rows that exist. The
// rulers mark inches at 96 pixels; the labels stand at the screen scale.
class TStubSetupFrm : public DesignerWindow {
    Q_OBJECT
public:
    explicit TStubSetupFrm(TDataModule1& dm, QWidget* parent = nullptr);

    void ResetEditable(TInfoRecord r) override;
    void ResetColor() override;

    // Handlers, public so tests can drive them as the user would.
    void FormShow();
    void cbCustomTextChange();
    void EdtItemTextChange();

    QLabel* Item(int id) const { return items_.value(id); }

    QCheckBox* cbCustomText;

protected:
    void showEvent(QShowEvent* event) override;
    QWidget* itemWidget(int id) const override { return Item(id); }

private:
    void buildForm();

    bool shown_ = false;
    QHash<int, QLabel*> items_;
};

} // namespace penvora
