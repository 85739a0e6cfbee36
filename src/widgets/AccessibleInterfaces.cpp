/*
 * Builds the accessible interfaces the program puts in front of Qt's own. A factory picks one by
 * class name, and each interface answers a screen reader's questions from the live widget it
 * wraps. The combo box interface exposes its list, and while editable its line edit, as children.
 * The header interface creates one small title interface per visual place on first request,
 * registers it with Qt and keeps its id, so the same object answers for that place each time.
 * Events the program raises go through tellScreenReader, which first hands each to an optional
 * listener and then to Qt.
 */
#include "widgets/AccessibleInterfaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>
#include <utility>

#include "widgets/FocusableHeaderView.h"
#include "widgets/HintMark.h"

namespace penvora {

namespace {

// A combo box read by its label; its list and its edit are its children, as
// in Qt's own interface.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    // Index 0 is the list view; index 1 exists only while the box is editable, so a non-editable
    // box reports one child.
    int childCount() const override { return comboBox()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(comboBox()->view());
        if (index == 1 && comboBox()->isEditable())
            return QAccessible::queryAccessibleInterface(comboBox()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Matched by the wrapped object; anything that is neither the view nor, while editable,
        // the line edit gives -1.
        if (child->object() == comboBox()->view())
            return 0;
        if (comboBox()->isEditable() && child->object() == comboBox()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // lineEdit() is null for a non-editable box, so only an editable one can be hit; the list
        // view is not hit-tested here, so a point over the open list gives null.
        const QLineEdit* edit = comboBox()->lineEdit();
        if (edit && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    // The edit holds the keys of an editable combo box, whose focus it is.
    QAccessibleInterface* focusChild() const override { return comboBox()->isEditable() ? child(1) : nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Value:
            // A non-editable box gives the current item's text; an editable one gives what is
            // typed, which need not match any item.
            return comboBox()->isEditable() ? comboBox()->lineEdit()->text() : comboBox()->currentText();
        case QAccessible::Accelerator:
            // Reported in the platform's own spelling of the Down key.
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        default:
            // The name too: the accessible name, else the buddy's text.
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Always expandable; expanded only while the popup's view is showing.
        state.expandable = true;
        state.expanded = comboBox()->view() && comboBox()->view()->isVisible();
        state.editable = comboBox()->isEditable();
        return state;
    }

    QStringList actionNames() const override
    {
        // The two own actions come first, ahead of those the base class offers.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Show-menu and press both toggle the popup: a hidden list opens and a shown one closes.
        if (comboBox()->view()->isVisible())
            comboBox()->hidePopup();
        else
            comboBox()->showPopup();
    }

    // No key binding is reported for any action.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The factory builds this only for a QComboBox, which is what makes this cast hold.
    QComboBox* comboBox() const { return static_cast<QComboBox*>(object()); }
};

// A hint mark acts as a button: Tab reaches it and a press explains.
class HintMarkAccessible : public QAccessibleWidget {
public:
    explicit HintMarkAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    // Press is offered first, followed by the base class's actions.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        // Press emits the mark's activated signal directly; any other action goes to the base
        // class.
        if (action == pressAction())
            emit static_cast<HintMark*>(object())->activated();
        else
            QAccessibleWidget::doAction(action);
    }
};

// One title of a header, by its place among the shown order of titles.
class HeaderSectionAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // place is a visual index. The logical section is looked up on each call from the current
    // order, so after columns move, the same place names another title. header_ is a QPointer, so
    // a deleted header makes every call invalid instead of dangling.
    HeaderSectionAccessible(FocusableHeaderView* header, int place) : header_(header), place_(place) {}

    // A header that has shrunk leaves higher places invalid.
    bool isValid() const override { return header_ && place_ < header_->count(); }
    // The title is part of the header and has no QObject of its own.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return header_ ? header_->window()->windowHandle() : nullptr; }

    // The parent is the header's interface, which the factory makes a HeaderAccessible.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(header_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        // Only the name has text; without a model, or once invalid, the title reads as empty.
        if (kind != QAccessible::Name || !isValid() || !header_->model())
            return {};
        return header_->model()->headerData(section(), header_->orientation(), Qt::DisplayRole).toString();
    }
    // Titles cannot be renamed through this interface, so the call is ignored.
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override
    {
        // A vertical header's titles are row headers; anything else, including a deleted header,
        // reads as a column header.
        return header_ && header_->orientation() == Qt::Vertical ? QAccessible::RowHeader : QAccessible::ColumnHeader;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QWidget* viewport = header_->viewport();
        const int start = header_->sectionViewportPosition(section());
        const int length = header_->sectionSize(section());
        // Example: a horizontal title at viewport x 120 and 80 wide, in a viewport 24 high, gives
        // local (120, 0, 80, 24). That rectangle is then moved to global coordinates from the
        // viewport's top-left.
        const QRect local = header_->orientation() == Qt::Horizontal ? QRect(start, 0, length, viewport->height())
                                                                     : QRect(0, start, viewport->width(), length);
        return QRect(viewport->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = header_->focusPolicy() != Qt::NoFocus;
        // Focused only while the header itself has keyboard focus and its own focused section is
        // this title.
        state.focused = header_->hasFocus() && header_->focusedSection() == section();
        state.invisible = !header_->isVisible() || header_->isSectionHidden(section());
        const QWidget* viewport = header_->viewport();
        // Offscreen when the title's global rectangle misses the viewport's, as for a title
        // scrolled out of view.
        state.offscreen = !QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()).intersects(rect());
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered; every other type gives null.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        // Press is offered only while the titles are clickable.
        return isValid() && header_->sectionsClickable() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& action) override
    {
        // Emits the same signal a mouse click on a clickable title emits, so existing handlers,
        // such as sorting, react unchanged.
        if (action == pressAction() && isValid() && header_->sectionsClickable())
            emit header_->sectionClicked(section());
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Maps the stored visual place to the logical section that currently stands there.
    int section() const { return header_->logicalIndex(place_); }

    QPointer<FocusableHeaderView> header_;
    int place_;
};

// A header whose titles are its children, in the order they stand.
class HeaderAccessible : public QAccessibleWidget {
public:
    explicit HeaderAccessible(FocusableHeaderView* header) : QAccessibleWidget(header, QAccessible::Grouping) {}

    // Each title interface registered in child() is deleted here, so none is left in Qt's registry
    // after the header's interface goes.
    ~HeaderAccessible() override
    {
        for (QAccessible::Id id : std::as_const(titles_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Counts every section, hidden ones included, since children are numbered by visual place.
    int childCount() const override { return header()->count(); }

    QAccessibleInterface* child(int place) const override
    {
        if (place < 0 || place >= header()->count())
            return nullptr;
        // Reuses the interface registered earlier for this place, so a screen reader sees one
        // object per title.
        if (const auto known = titles_.constFind(place); known != titles_.cend())
            return QAccessible::accessibleInterface(known.value());
        // On first request, the interface is created, registered with Qt and remembered by place;
        // it is deleted only in the destructor above.
        auto* title = new HeaderSectionAccessible(header(), place);
        titles_.insert(place, QAccessible::registerAccessibleInterface(title));
        return title;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only titles already created can match; any other interface gives -1.
        for (auto it = titles_.cbegin(); it != titles_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The global point is mapped into the viewport and resolved to a logical section, then
        // converted to its visual place, since children are numbered by place; -1 means no title
        // lies there.
        const int section = header()->logicalIndexAt(header()->viewport()->mapFromGlobal(QPoint(x, y)));
        return section < 0 ? nullptr : child(header()->visualIndex(section));
    }

    QAccessibleInterface* focusChild() const override
    {
        // focusedSection() is a logical index and counts only while the header has keyboard focus.
        const int section = header()->focusedSection();
        if (!header()->hasFocus() || section < 0 || section >= header()->count())
            return nullptr;
        return child(header()->visualIndex(section));
    }

private:
    FocusableHeaderView* header() const { return static_cast<FocusableHeaderView*>(object()); }

    // Mutable because the const child() fills it lazily; keys are visual places and values are
    // Qt's registry ids.
    mutable QHash<int, QAccessible::Id> titles_;
};

// At most one listener at a time; null until one is set.
ScreenReaderListener screenReaderListener = nullptr;

} // namespace

QAccessibleInterface* programAccessibleInterface(const QString& className, QObject* object)
{
    // Non-widgets keep Qt's own interfaces, and the widget cast below relies on this check.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Asked with each class name from the object's own class up, so a match
    // names a class the object is.
    if (className == QLatin1String("QComboBox"))
        return new ComboBoxAccessible(widget);
    // Compared with the meta-object's class name, so the match follows the class's registered
    // name.
    if (className == QLatin1String(FocusableHeaderView::staticMetaObject.className()))
        return new HeaderAccessible(static_cast<FocusableHeaderView*>(widget));
    if (className == QLatin1String(HintMark::staticMetaObject.className()))
        return new HintMarkAccessible(widget);
    return nullptr;
}

void installAccessibleInterfaces()
{
    QAccessible::installFactory(programAccessibleInterface);
}

void tellScreenReader(QAccessibleEvent* event)
{
    // Qt is told in every case, whether or not a listener is set.
    if (screenReaderListener)
        screenReaderListener(event);
    QAccessible::updateAccessibility(event);
}

ScreenReaderListener listenToScreenReaderEvents(ScreenReaderListener listener)
{
    // Returns the previous listener so a caller can put it back; passing null stops listening.
    return std::exchange(screenReaderListener, listener);
}

} // namespace penvora
