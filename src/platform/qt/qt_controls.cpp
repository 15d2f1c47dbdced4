// Dialogs from templates and the controls of dialogs and windows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"

// While code changes controls, the widgets' change signals are not the user's.
struct QtPlatform::Scoped {
    // A counter rather than a flag, so scopes may nest, and the destructor restores the count on
    // any exit from the scope.
    explicit Scoped(QtPlatform& p) : platform(p) { ++platform.setting_; }
    ~Scoped() { --platform.setting_; }
    QtPlatform& platform;
};

namespace {

// Dialog units to pixels: a quarter of the dialog font's average character
// width across, an eighth of its height down.
struct DialogUnits {
    int base_x;
    int base_y;
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics m(font);
        const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The 52 letters give twice the average width, so adding 1 and halving rounds it. Example:
        // an advance of 364 px gives 364/26 = 14, then (14+1)/2 = 7; a 16 px high font gives
        // base_y 16, and a template x of 10 becomes 10*7/4 = 17 px, a y of 20 becomes 20*16/8 = 40
        // px.
        base_x = std::max(1, (m.horizontalAdvance(letters) / 26 + 1) / 2);
        base_y = std::max(1, m.height());
    }
    Rect toPixels(Rect du) const {
        return {du.x * base_x / 4, du.y * base_y / 8, du.width * base_x / 4, du.height * base_y / 8};
    }
};

bool isList(ControlKind k) { return k == ControlKind::ListBox || k == ControlKind::ComboBox; }

bool lessNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

}  // namespace

// A record whose widget is already gone counts as no control, so every caller below gets nullptr
// rather than a dangling widget.
QtPlatform::Control* QtPlatform::control(WindowId window, int id) {
    Window* w = find(window);
    if (!w) return nullptr;
    auto it = w->controls.find(id);
    if (it == w->controls.end() || !it->second.widget) return nullptr;
    return &it->second;
}

QWidget* QtPlatform::makeControl(QWidget* parent, const ControlTemplate& t, WindowId window, Rect px) {
    const QString caption = qt_Text(t.caption);
    const int id = t.id;
    QWidget* widget = nullptr;
    // The lambda captures the window id, not the record, so a click arriving after the window is
    // gone finds nothing in controlActed. Each connection uses the widget as context, so it ends
    // with the widget.
    auto clicked = [this, window, id] {
        if (!settingControls()) controlActed(window, id, Notify::Clicked);
    };
    switch (t.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* b = new QPushButton(caption, parent);
            b->setAutoDefault(false);
            // With auto-default off, Enter presses only the button the template marks as default,
            // not whichever button has focus.
            b->setDefault(t.kind == ControlKind::DefaultButton);
            QObject::connect(b, &QPushButton::clicked, b, clicked);
            widget = b;
            break;
        }
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: {
            QAbstractButton* b = nullptr;
            if (t.has(kStylePushLike))
                b = new QPushButton(caption, parent);
            else if (t.kind == ControlKind::CheckBox)
                b = new QCheckBox(caption, parent);
            else
                b = new QRadioButton(caption, parent);
            b->setCheckable(true);
            // Qt's own exclusivity would group every radio button under one parent; controlActed
            // instead unchecks only those in the clicked button's template group.
            b->setAutoExclusive(false);  // groups follow the templates, see controlActed
            QObject::connect(b, &QAbstractButton::clicked, b, clicked);
            widget = b;
            break;
        }
        case ControlKind::GroupBox: {
            auto* g = new QGroupBox(caption, parent);
            // The group box only frames other controls, so it lets clicks through and is lowered
            // below them, so controls placed inside it stay clickable.
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = g;
            break;
        }
        case ControlKind::Static: widget = new QLabel(caption, parent); break;
        case ControlKind::Edit:
            if (t.has(kStyleMultiline)) {
                auto* e = new QPlainTextEdit(caption, parent);
                e->setReadOnly(t.has(kStyleReadOnly));
                QObject::connect(e, &QPlainTextEdit::textChanged, e, [this, window, id] {
                    if (!settingControls()) controlActed(window, id, Notify::EditChanged);
                });
                widget = e;
            } else {
                auto* e = new QLineEdit(caption, parent);
                e->setReadOnly(t.has(kStyleReadOnly));
                // textEdited fires only for typing, while the multi-line box's textChanged also
                // fires when code sets the text, which the settingControls() check screens out.
                QObject::connect(e, &QLineEdit::textEdited, e, [this, window, id] {
                    if (!settingControls()) controlActed(window, id, Notify::EditChanged);
                });
                widget = e;
            }
            break;
        case ControlKind::ListBox: {
            auto* l = new QListWidget(parent);
            QObject::connect(l, &QListWidget::currentRowChanged, l, [this, window, id] {
                if (!settingControls()) controlActed(window, id, Notify::SelectionChanged);
            });
            QObject::connect(l, &QListWidget::itemDoubleClicked, l, [this, window, id] {
                if (!settingControls()) controlActed(window, id, Notify::DoubleClicked);
            });
            widget = l;
            break;
        }
        case ControlKind::ComboBox: {
            auto* c = new QComboBox(parent);
            // activated fires only for a choice the user makes, not for setCurrentIndex.
            QObject::connect(c, &QComboBox::activated, c, [this, window, id] {
                if (!settingControls()) controlActed(window, id, Notify::SelectionChanged);
            });
            widget = c;
            break;
        }
    }
    widget->setGeometry(px.x, px.y, px.width, px.height);
    if (t.kind == ControlKind::GroupBox) widget->lower();
    widget->setVisible(!t.has(kStyleHidden));
    widget->setEnabled(!t.has(kStyleDisabled));
    return widget;
}

void QtPlatform::controlActed(WindowId window, int id, Notify what) {
    Window* w = find(window);
    // A dialog that has ended gets no more notifications, even if its widgets still emit signals
    // before deletion.
    if (!w || (w->dialog && w->ended)) return;
    if (Control* c = control(window, id); c && what == Notify::Clicked) {
        auto* button = qobject_cast<QAbstractButton*>(c->widget.data());
        if (button && c->kind == ControlKind::RadioButton) {
            Scoped scope(*this);
            button->setChecked(true);
            // Unchecks every other radio button of the same group number, under Scoped so these
            // changes raise no notifications of their own.
            for (auto& [other_id, other] : w->controls)
                if (other_id != id && other.kind == ControlKind::RadioButton && other.group == c->group)
                    if (auto* b = qobject_cast<QAbstractButton*>(other.widget.data())) b->setChecked(false);
        }
    }
    // A limit of 0 means none. Only the multi-line box is cut here; a single-line box is capped
    // through setMaxLength in setTextLimit.
    if (Control* c = control(window, id); c && what == Notify::EditChanged && c->limit) {
        if (auto* e = qobject_cast<QPlainTextEdit*>(c->widget.data());
            e && static_cast<std::size_t>(e->toPlainText().size()) > c->limit) {
            Scoped scope(*this);
            e->setPlainText(e->toPlainText().left(static_cast<qsizetype>(c->limit)));
        }
    }
    // A dialog's behaviour hears every kind of notification; a plain window's handler hears only
    // clicks.
    if (w->dialog)
        w->behaviour->onCommand(DialogHandle(window), id, what);
    else if (w->handler && what == Notify::Clicked)
        w->handler->onCommand(id);
}

// ---- Dialogs ----------------------------------------------------------------------------------------

WindowId QtPlatform::buildDialog(const DialogTemplate& t, DialogBehaviour& behaviour, WindowId owner, bool modal) {
    const WindowId id = next_id_++;
    Window& w = windows_[id];
    w.behaviour = &behaviour;
    w.modal = modal;
    w.spec.kind = WindowKind::Owned;
    w.spec.parent = owner;
    auto* dialog = new QtDialog(*this, id, ownerWidget(owner));
    w.dialog = dialog;
    dialog->setWindowTitle(qt_Text(t.caption));
    // The dialog must survive a close, because finishDialog reads its record and deletes it later
    // itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    const DialogUnits units(dialog->font());
    const Rect size = units.toPixels(t.rect);
    if (t.resizable) {
        dialog->resize(size.width, size.height);
        dialog->setSizeGripEnabled(true);
    } else {
        dialog->setFixedSize(size.width, size.height);
    }
    // Controls before the first kStyleGroup share group 0, and each kStyleGroup control starts the
    // next group. Example: styles none, group, none, group, none give groups 0, 1, 1, 2, 2.
    int group = 0;
    for (const ControlTemplate& c : t.controls) {
        if (c.has(kStyleGroup)) ++group;
        QWidget* widget = makeControl(dialog, c, id, units.toPixels(c.rect));
        // A control with id -1 gets a widget but no record, so no id can address it later.
        if (c.id != -1) w.controls[c.id] = {c.kind, c.styles, group, widget, 0};
    }
    return id;
}

void QtPlatform::finishDialog(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    // The behaviour and dialog are copied out first because the erase below destroys the record
    // that holds them.
    DialogBehaviour* behaviour = w->behaviour;
    QPointer<QtDialog> dialog = w->dialog;
    // Marked ended before onDestroy, so an endDialog call from inside onDestroy returns at once.
    w->ended = true;
    behaviour->onDestroy(DialogHandle(id));
    windows_.erase(id);
    if (dialog) {
        dialog->hide();
        // deleteLater rather than delete, because this may run inside a signal from one of the
        // dialog's own widgets.
        dialog->deleteLater();
    }
}

int QtPlatform::dialogModal(const DialogTemplate& t, DialogBehaviour& behaviour, WindowId owner) {
    const WindowId id = buildDialog(t, behaviour, owner, true);
    QPointer<QtDialog> dialog = find(id)->dialog;
    behaviour.onInit(DialogHandle(id));
    // onInit may already have ended the dialog, so both this unattended answer and exec are
    // skipped when it did.
    if (unattended_ && !find(id)->ended) {
        std::fprintf(stderr, "%s: closed, nobody to answer it\n", t.name.c_str());
        behaviour.onClose(DialogHandle(id));
        // If onClose did not end the dialog, it is ended with -1, so the exec below is skipped.
        if (!find(id)->ended) endDialog(id, -1);
    }
    if (!find(id)->ended) dialog->exec();
    // The record is still there: a modal endDialog only marks it and returns from exec, leaving
    // the finish to this function.
    const int result = find(id)->result;
    finishDialog(id);
    return result;
}

WindowId QtPlatform::dialogModeless(const DialogTemplate& t, DialogBehaviour& behaviour, WindowId owner) {
    const WindowId id = buildDialog(t, behaviour, owner, false);
    behaviour.onInit(DialogHandle(id));
    // A modeless dialog ended inside onInit was already finished and erased, so find returns
    // nullptr and nothing is shown.
    if (Window* w = find(id); w && !w->ended) w->dialog->show();
    return id;
}

void QtPlatform::endDialog(WindowId id, int result) {
    Window* w = find(id);
    // Ending twice, or ending a window that is not a dialog, does nothing; the first result stays.
    if (!w || !w->dialog || w->ended) return;
    w->result = result;
    w->ended = true;
    if (w->modal)
        w->dialog->done(result);  // exec() returns; dialogModal finishes it
    else
        finishDialog(id);
}

// ---- Controls ---------------------------------------------------------------------------------------

void QtPlatform::createControl(WindowId parent, const ControlTemplate& t) {
    Window* w = find(parent);
    // Needs a window with a canvas; an id already in use leaves the existing control alone.
    if (!w || !w->canvas || w->controls.count(t.id)) return;
    int group = 0;
    // Continues from the highest group so far. Example: with groups up to 2, a kStyleGroup control
    // gets 3 and any other control 2.
    for (const auto& [cid, c] : w->controls) group = std::max(group, c.group);
    if (t.has(kStyleGroup)) ++group;
    // Unlike dialog controls, these take the rect as pixels with no dialog-unit conversion.
    QWidget* widget = makeControl(w->canvas, t, parent, t.rect);
    widget->setFocusPolicy(Qt::NoFocus);  // keys stay with the window
    w->controls[t.id] = {t.kind, t.styles, group, widget, 0};
}

void QtPlatform::setControlText(WindowId window, int id, const std::string& text) {
    Control* c = control(window, id);
    if (!c) return;
    Scoped scope(*this);
    const QString value = qt_Text(text);
    QWidget* widget = c->widget;
    if (auto* e = qobject_cast<QLineEdit*>(widget))
        e->setText(value);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(widget))
        e->setPlainText(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* b = qobject_cast<QAbstractButton*>(widget))
        b->setText(value);
    else if (auto* g = qobject_cast<QGroupBox*>(widget))
        g->setTitle(value);
    else if (auto* l = qobject_cast<QLabel*>(widget)) {
        l->setText(value);
        // A modeless status box changes while the core works without
        // returning to the event loop: show the new text at once.
        if (Window* w = find(window); w && w->dialog && !w->modal) l->repaint();
    }
}

std::string QtPlatform::controlText(WindowId window, int id) {
    Control* c = control(window, id);
    if (!c) return {};
    QWidget* widget = c->widget;
    if (auto* e = qobject_cast<QLineEdit*>(widget)) return qt_StdText(e->text());
    // A text of several lines reads with the system's line ends, as it was set.
    if (auto* e = qobject_cast<QPlainTextEdit*>(widget))
        return qt_StdText(e->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) return qt_StdText(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(widget)) return qt_StdText(g->title());
    if (auto* l = qobject_cast<QLabel*>(widget)) return qt_StdText(l->text());
    if (auto* cb = qobject_cast<QComboBox*>(widget)) return qt_StdText(cb->currentText());
    return {};
}

void QtPlatform::setTextLimit(WindowId window, int id, std::size_t max_chars) {
    Control* c = control(window, id);
    if (!c) return;
    c->limit = max_chars;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget.data()))
        e->setMaxLength(static_cast<int>(std::min<std::size_t>(max_chars ? max_chars : 32767, 32767)));
}

void QtPlatform::setCheck(WindowId window, int id, bool checked) {
    Control* c = control(window, id);
    if (!c) return;
    Scoped scope(*this);
    // Only checkable buttons change, and Scoped keeps the change from reaching the behaviour as a
    // click.
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data()); b && b->isCheckable()) b->setChecked(checked);
}

bool QtPlatform::checked(WindowId window, int id) {
    Control* c = control(window, id);
    auto* b = c ? qobject_cast<QAbstractButton*>(c->widget.data()) : nullptr;
    return b && b->isChecked();
}

void QtPlatform::checkRadio(WindowId window, int first, int last, int id) {
    Window* w = find(window);
    if (!w) return;
    // The range is inclusive and ids with no control are skipped; an id outside the range leaves
    // every button in it unchecked.
    for (int cid = first; cid <= last; ++cid)
        if (control(window, cid)) setCheck(window, cid, cid == id);
}

void QtPlatform::enableControl(WindowId window, int id, bool enabled) {
    if (Control* c = control(window, id)) c->widget->setEnabled(enabled);
}

void QtPlatform::showControl(WindowId window, int id, bool shown) {
    if (Control* c = control(window, id)) c->widget->setVisible(shown);
}

void QtPlatform::moveControl(WindowId window, int id, Rect rect) {
    if (Control* c = control(window, id)) c->widget->setGeometry(rect.x, rect.y, rect.width, rect.height);
}

void QtPlatform::listReset(WindowId window, int id) {
    Control* c = control(window, id);
    if (!c) return;
    Scoped scope(*this);
    if (auto* l = qobject_cast<QListWidget*>(c->widget.data())) l->clear();
    if (auto* cb = qobject_cast<QComboBox*>(c->widget.data())) cb->clear();
}

int QtPlatform::listAdd(WindowId window, int id, const std::string& text, std::int32_t value) {
    Control* c = control(window, id);
    if (!c || !isList(c->kind)) return -1;
    Scoped scope(*this);
    const QString entry = qt_Text(text);
    const int count = listCount(window, id);
    int at = count;
    if (c->styles & kStyleSorted) {
        at = 0;
        while (at < count && !lessNoCase(entry, qt_Text(listText(window, id, at)))) ++at;
    }
    if (auto* l = qobject_cast<QListWidget*>(c->widget.data())) {
        auto* item = new QListWidgetItem(entry);
        item->setData(Qt::UserRole, value);
        l->insertItem(at, item);
    } else if (auto* cb = qobject_cast<QComboBox*>(c->widget.data())) {
        const int selected = cb->currentIndex();
        // An empty drop-down selects its first item on insertion, so a drop-down with no selection
        // before the insert is put back to none.
        cb->insertItem(at, entry, value);
        // A drop-down keeps no selection until one is made.
        if (selected < 0) cb->setCurrentIndex(-1);
    }
    // The returned index is where the entry went, which differs from the end only in a sorted
    // list.
    return at;
}

void QtPlatform::listSelect(WindowId window, int id, int index) {
    Control* c = control(window, id);
    if (!c) return;
    Scoped scope(*this);
    const int count = listCount(window, id);
    // An out-of-range index, -1 included, clears the selection instead.
    const int row = index >= 0 && index < count ? index : -1;
    if (auto* l = qobject_cast<QListWidget*>(c->widget.data())) {
        l->setCurrentRow(row);
        // A list can keep a current row with nothing selected, so the selection is cleared too,
        // and listSelection then reports -1.
        if (row < 0) l->clearSelection();
    } else if (auto* cb = qobject_cast<QComboBox*>(c->widget.data())) {
        cb->setCurrentIndex(row);
    }
}

int QtPlatform::listSelection(WindowId window, int id) {
    Control* c = control(window, id);
    if (!c) return -1;
    if (auto* l = qobject_cast<QListWidget*>(c->widget.data()))
        return l->currentItem() && l->currentItem()->isSelected() ? l->currentRow() : -1;
    if (auto* cb = qobject_cast<QComboBox*>(c->widget.data())) return cb->currentIndex();
    return -1;
}

int QtPlatform::listCount(WindowId window, int id) {
    Control* c = control(window, id);
    if (!c) return 0;
    if (auto* l = qobject_cast<QListWidget*>(c->widget.data())) return l->count();
    if (auto* cb = qobject_cast<QComboBox*>(c->widget.data())) return cb->count();
    return 0;
}

std::string QtPlatform::listText(WindowId window, int id, int index) {
    Control* c = control(window, id);
    if (!c || index < 0 || index >= listCount(window, id)) return {};
    if (auto* l = qobject_cast<QListWidget*>(c->widget.data())) return qt_StdText(l->item(index)->text());
    if (auto* cb = qobject_cast<QComboBox*>(c->widget.data())) return qt_StdText(cb->itemText(index));
    return {};
}

std::int32_t QtPlatform::listValue(WindowId window, int id, int index) {
    Control* c = control(window, id);
    // -1 stands for an unknown control or index, so a stored value of -1 reads the same as a miss.
    if (!c || index < 0 || index >= listCount(window, id)) return -1;
    if (auto* l = qobject_cast<QListWidget*>(c->widget.data())) return l->item(index)->data(Qt::UserRole).toInt();
    if (auto* cb = qobject_cast<QComboBox*>(c->widget.data())) return cb->itemData(index).toInt();
    return -1;
}

void QtPlatform::listReplace(WindowId window, int id, int index, const std::string& text) {
    Control* c = control(window, id);
    if (!c || index < 0 || index >= listCount(window, id)) return;
    Scoped scope(*this);
    // Changes only the text: the stored value and the position stay, even in a sorted list.
    if (auto* l = qobject_cast<QListWidget*>(c->widget.data())) l->item(index)->setText(qt_Text(text));
    if (auto* cb = qobject_cast<QComboBox*>(c->widget.data())) cb->setItemText(index, qt_Text(text));
}
