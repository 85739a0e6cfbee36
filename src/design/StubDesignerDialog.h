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

    void resetEditable(DesignerItem r) override;
    void resetColor() override;

    // Handlers, public so tests can drive them as the user would.
    void FormShow();
    void cbCustomTextChange();
    void EdtItemTextChange();

    QLabel* itemControl(int id) const { return items_.value(id); }

    QCheckBox* cbCustomText;

protected:
    void showEvent(QShowEvent* event) override;
    QWidget* itemWidget(int id) const override { return itemControl(id); }

private:
    void buildForm();

    bool shown_ = false;
    QHash<int, QLabel*> items_;
};

} // namespace penvora
