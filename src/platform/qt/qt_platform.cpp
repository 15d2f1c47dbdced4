// Qt windows, menus, message boxes, file dialogs, timers and the event loop.
#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/qt/qt_widgets.h"

// Latin-1 turns each byte of the string into exactly one character, so no byte sequence is merged
// as UTF-8 would be. The explicit length also keeps embedded zero bytes.
QString qt_Text(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// This reverses qt_Text. Characters outside Latin-1 cannot be kept, so a text round-trips exactly
// only if it came from qt_Text.
std::string qt_StdText(const QString& text) { return text.toLatin1().toStdString(); }

namespace {

// Only the low 24 bits are used, so any top byte is dropped: 0xFF336699 gives the opaque colour
// 0x336699.
QColor colorOf(std::uint32_t rgb) { return QColor::fromRgb(rgb & 0xFFFFFFu); }

// Looks the icon up by id and copies it pixel by pixel into an ARGB32 image. An unknown id yields
// an empty QIcon.
QIcon iconOf(int id) {
    const IconResource* icon = resource_FindIcon(id);
    if (!icon) return {};
    QImage image(icon->width, icon->height, QImage::Format_ARGB32);
    for (int y = 0; y < icon->height; ++y)
        for (int x = 0; x < icon->width; ++x)
            image.setPixel(x, y, icon->pixels[static_cast<std::size_t>(y) * icon->width + x]);
    return QIcon(QPixmap::fromImage(image));
}

// Mirrors a MenuNode into a QMenu, recursing into popups. Each command action calls chosen with
// its id, so the caller decides whether the id goes to a handler or into a local variable.
void fillMenu(QMenu* menu, const MenuNode& node, const std::function<void(int)>& chosen) {
    for (const MenuEntry& e : node.entries) {
        switch (e.kind) {
            case MenuEntry::Kind::Separator: menu->addSeparator(); break;
            case MenuEntry::Kind::Popup: fillMenu(menu->addMenu(qt_Text(e.text)), *e.popup, chosen); break;
            case MenuEntry::Kind::Command: {
                QAction* action = menu->addAction(qt_Text(e.text));
                action->setData(e.id);
                // Only checked entries become checkable, and an unchecked command is a plain
                // action. The menu is a copy of the node, so changed checks show only after a
                // rebuild.
                if (e.checked) {
                    action->setCheckable(true);
                    action->setChecked(true);
                }
                const int id = e.id;
                // The action is the context object, so the connection dies with it. chosen is
                // captured by value, so the caller's function object need not outlive the menu.
                QObject::connect(action, &QAction::triggered, action, [chosen, id] { chosen(id); });
                break;
            }
        }
    }
}

}  // namespace

// With this off, closing the last window does not end the event loop. The loop ends through
// quit().
QtPlatform::QtPlatform() { QApplication::setQuitOnLastWindowClosed(false); }

// Top-level widgets still open go with the platform; children go with them.
QtPlatform::~QtPlatform() {
    // Only parentless widgets are collected, since deleting them also deletes their Qt children.
    // The QPointers turn null for any widget already deleted with another, and deleting null does
    // nothing.
    std::vector<QPointer<QWidget>> tops;
    for (auto& [id, w] : windows_) {
        if (w.dialog && !w.dialog->parentWidget()) tops.push_back(w.dialog.data());
        if (w.frame && !w.frame->parentWidget()) tops.push_back(w.frame);
    }
    // The map is emptied before any widget dies, so find() called from a dying widget's events
    // returns null.
    windows_.clear();
    for (auto& top : tops) delete top.data();
}

// Returns a pointer into windows_, or nullptr. The pointer stays valid until that entry is erased;
// std::map leaves other entries in place on insert and erase.
QtPlatform::Window* QtPlatform::find(WindowId id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

// kNoWindow stands for the main window, and a dialog wins over a frame. Unknown ids give nullptr,
// which makes the Qt box top-level.
QWidget* QtPlatform::ownerWidget(WindowId owner) {
    Window* w = find(owner != kNoWindow ? owner : main_);
    if (!w) return nullptr;
    return w->dialog ? static_cast<QWidget*>(w->dialog.data()) : w->frame.data();
}

// ---- Message boxes and file dialogs -----------------------------------------------------------------

MbResult QtPlatform::messageBox(const std::string& text, const std::string& caption, MbButtons buttons, MbIcon icon,
                                bool owner_is_main) {
    // Nothing is shown. The box is written as "caption: text", or just the text when the caption
    // is empty, and the default answer is returned.
    if (unattended_) {
        const MbResult answer = ui_DefaultAnswer(buttons);
        std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
        return answer;
    }
    // The box is parented to the main window only when owner_is_main; otherwise it is top-level.
    QMessageBox box(owner_is_main ? ownerWidget(main_) : nullptr);
    box.setWindowTitle(qt_Text(caption));
    box.setText(qt_Text(text));
    switch (icon) {
        case MbIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MbIcon::Stop: box.setIcon(QMessageBox::Critical); break;
        case MbIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MbIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MbIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
        case MbButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MbButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MbButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MbButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // Only Yes or Ok can be named default here; the choice follows ui_DefaultAnswer.
    box.setDefaultButton(ui_DefaultAnswer(buttons) == MbResult::Yes ? QMessageBox::Yes : QMessageBox::Ok);
    // exec runs a nested event loop until the box closes, so other windows keep getting events
    // meanwhile.
    switch (box.exec()) {
        case QMessageBox::Yes: return MbResult::Yes;
        case QMessageBox::No: return MbResult::No;
        case QMessageBox::Ok: return MbResult::Ok;
        default:
            // Escape or the close box: Cancel where there is one, else No or OK.
            if (buttons == MbButtons::YesNo) return MbResult::No;
            return buttons == MbButtons::Ok ? MbResult::Ok : MbResult::Cancel;
    }
}

std::optional<std::string> QtPlatform::fileDialog(bool save, const std::vector<FileFilter>& filter,
                                                  const std::string& default_ext, const std::string& title) {
    // With nobody to answer, the dialog counts as cancelled and a note goes to stderr.
    if (unattended_) {
        std::fprintf(stderr, "%s dialog cancelled: nobody to answer it\n", save ? "Save" : "Open");
        return std::nullopt;
    }
    QStringList filters;
    // Filters separate their patterns with ';' while Qt wants spaces: "Text" with "*.txt;*.log"
    // becomes "Text (*.txt *.log)".
    for (const FileFilter& f : filter) {
        QString patterns = qt_Text(f.pattern);
        patterns.replace(';', ' ');
        filters << qt_Text(f.description) + " (" + patterns + ")";
    }
    // The dialog is owned by the main window and starts in the process's current directory.
    QFileDialog dialog(ownerWidget(main_), qt_Text(title), QDir::currentPath());
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(qt_Text(default_ext));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets Open accept a name that does not exist yet; the loop below then asks whether to
    // create it. Qt's own widget dialog is used instead of a native one.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The loop repeats only when the user answers No to the create question. Cancel or an empty
    // selection returns nullopt.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const QString path = dialog.selectedFiles().first();
        // Save asks about overwriting inside the dialog; open offers to create a
        // name that does not exist, and No goes back to the dialog.
        if (!save && !QFileInfo::exists(path)) {
            const auto create = QMessageBox::question(
                &dialog, dialog.windowTitle(),
                QStringLiteral("%1\nThis file does not exist.\nCreate the file?").arg(QFileInfo(path).fileName()));
            if (create != QMessageBox::Yes) continue;
        }
        // Paths are returned in the local 8-bit encoding; screenshot converts back with
        // fromLocal8Bit.
        return path.toLocal8Bit().toStdString();
    }
}

std::optional<std::string> QtPlatform::openFileDialog(const std::vector<FileFilter>& filter,
                                                      const std::string& default_ext, const std::string& title) {
    return fileDialog(false, filter, default_ext, title);
}

std::optional<std::string> QtPlatform::saveFileDialog(const std::vector<FileFilter>& filter,
                                                      const std::string& default_ext, const std::string& title) {
    return fileDialog(true, filter, default_ext, title);
}

// ---- Windows ----------------------------------------------------------------------------------------

WindowId QtPlatform::createWindow(const WindowSpec& spec, WindowHandler& handler) {
    // A panel needs an existing parent that has a canvas; otherwise nothing is created and
    // kNoWindow returned. Ids come from an increasing counter.
    Window* parent = spec.parent != kNoWindow ? find(spec.parent) : nullptr;
    if (spec.kind == WindowKind::Panel && (!parent || !parent->canvas)) return kNoWindow;
    const WindowId id = next_id_++;
    // The entry exists before any widget is built, so events raised while building and showing can
    // find this id.
    Window& w = windows_[id];
    w.spec = spec;
    w.handler = &handler;
    const QColor background = colorOf(spec.background);

    // A panel is a child widget inside the parent's canvas at spec.rect. With client_edge the
    // canvas sits in a sunken two-pixel QFrame, and that frame is what gets moved.
    if (spec.kind == WindowKind::Panel) {
        QWidget* holder = parent->canvas;
        QWidget* frame = holder;
        if (spec.client_edge) {
            auto* edge = new QFrame(holder);
            edge->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            edge->setLineWidth(2);
            frame = edge;
        }
        w.canvas = new QtCanvas(*this, id, background, frame);
        // Panels never take keyboard focus; keys go to the canvases of top-level windows.
        w.canvas->setFocusPolicy(Qt::NoFocus);
        w.canvas->setCursor(spec.cursor == Cursor::Cross ? Qt::CrossCursor : Qt::ArrowCursor);
        if (spec.client_edge) {
            auto* layout = new QVBoxLayout(frame);
            layout->setContentsMargins(0, 0, 0, 0);  // inside the two-pixel frame
            layout->addWidget(w.canvas);
            w.frame = frame;
        } else {
            w.frame = w.canvas.data();
        }
        w.frame->setGeometry(spec.rect.x, spec.rect.y, spec.rect.width, spec.rect.height);
        w.frame->show();
    } else {
        // An owned window has its owner's frame as Qt parent but the Qt::Window flag, so it stays
        // a separate window. Other kinds get no parent.
        QWidget* owner = spec.kind == WindowKind::Owned && parent ? parent->frame.data() : nullptr;
        auto* frame = new QtFrame(*this, id, owner, spec.kind == WindowKind::Owned ? Qt::Window : Qt::WindowFlags());
        frame->setWindowTitle(qt_Text(spec.title));
        if (spec.icon) frame->setWindowIcon(iconOf(spec.icon));
        // The canvas takes all the stretch above an optional scroll bar. rebuildMenuBars later
        // casts this layout to QVBoxLayout to hang the menu bar on it.
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        w.canvas = new QtCanvas(*this, id, background, frame);
        w.canvas->setFocusPolicy(Qt::StrongFocus);
        w.canvas->setCursor(spec.cursor == Cursor::Cross ? Qt::CrossCursor : Qt::ArrowCursor);
        layout->addWidget(w.canvas, 1);
        if (spec.horizontal_scroll) {
            w.scroll = new QScrollBar(Qt::Horizontal, frame);
            layout->addWidget(w.scroll);
            // The handlers look the window up by id on each signal rather than holding w, so
            // signals after the entry is erased are dropped. Slider actions map to the core's
            // scroll requests with the slider position as thumb.
            QObject::connect(w.scroll.data(), &QScrollBar::actionTriggered, w.scroll.data(), [this, id](int action) {
                Window* win = find(id);
                if (!win || !win->handler || !win->scroll) return;
                const int thumb = win->scroll->sliderPosition();
                switch (action) {
                    case QAbstractSlider::SliderSingleStepSub: win->handler->onScroll(ScrollRequest::LineLeft, thumb); break;
                    case QAbstractSlider::SliderSingleStepAdd: win->handler->onScroll(ScrollRequest::LineRight, thumb); break;
                    case QAbstractSlider::SliderPageStepSub: win->handler->onScroll(ScrollRequest::PageLeft, thumb); break;
                    case QAbstractSlider::SliderPageStepAdd: win->handler->onScroll(ScrollRequest::PageRight, thumb); break;
                    case QAbstractSlider::SliderMove: win->handler->onScroll(ScrollRequest::ThumbTrack, thumb); break;
                    default: break;
                }
            });
            // After ThumbTrack moves, releasing a dragged thumb reports its final place as
            // ThumbPosition.
            QObject::connect(w.scroll.data(), &QScrollBar::sliderReleased, w.scroll.data(), [this, id] {
                Window* win = find(id);
                if (win && win->handler && win->scroll)
                    win->handler->onScroll(ScrollRequest::ThumbPosition, win->scroll->sliderPosition());
            });
        }
        w.frame = frame;
        if (spec.kind == WindowKind::Main) {
            main_ = id;
            // A non-positive size in the spec becomes 1024x768, which serves as the restored size;
            // the window is then shown maximised.
            frame->resize(spec.rect.width > 0 ? spec.rect.width : 1024, spec.rect.height > 0 ? spec.rect.height : 768);
            frame->showMaximized();
        } else {
            // Other windows fix only the canvas size, and the frame grows around canvas and scroll
            // bar. spec.rect.x and y are not used here.
            w.canvas->setFixedSize(spec.rect.width, spec.rect.height);
            frame->show();
        }
        w.canvas->setFocus();
    }
    return id;
}

// A dialog ends through endDialog with -1 if modal, otherwise through finishDialog. A window first
// destroys its non-dialog children, depth first.
void QtPlatform::destroyWindow(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    if (w->dialog) {
        if (w->modal) {
            endDialog(id, -1);
        } else {
            finishDialog(id);
        }
        return;
    }
    std::vector<WindowId> children;
    // Child ids are collected before recursing, because each recursive call erases entries from
    // windows_.
    for (const auto& [cid, child] : windows_)
        if (child.spec.parent == id && !child.dialog) children.push_back(cid);
    for (WindowId child : children) destroyWindow(child);
    // The lookup is repeated because the children's onDestroy calls run core code that may already
    // have destroyed this window.
    w = find(id);
    if (!w) return;
    // The handler and frame are saved before erase. The entry is gone before onDestroy, so calls
    // the handler makes with this id find nothing.
    WindowHandler* handler = w->handler;
    QPointer<QWidget> frame = w->frame;
    // Timers are deleted now, so none fires for the erased entry.
    for (auto& [tid, timer] : w->timers) delete timer;
    windows_.erase(id);
    if (main_ == id) main_ = kNoWindow;
    handler->onDestroy();
    // Deletion is deferred, so a call that began in one of this widget's own events, such as its
    // close box, returns to a live widget.
    if (frame) {
        frame->hide();
        frame->deleteLater();
    }
}

void QtPlatform::windowClosing(WindowId id) {
    Window* w = find(id);
    // The handler decides. Only true from onClose destroys the window.
    if (w && w->handler && w->handler->onClose()) destroyWindow(id);
}

void QtPlatform::closeWindow(WindowId id) {
    Window* w = find(id);
    if (!w) return;
    if (w->dialog) {
        // A dialog's close goes to its behaviour, and is ignored once the dialog has ended.
        if (!w->ended) w->behaviour->onClose(DialogHandle(id));
        return;
    }
    windowClosing(id);
}

void QtPlatform::setWindowText(WindowId id, const std::string& text) {
    if (Window* w = find(id)) {
        QWidget* target = w->dialog ? static_cast<QWidget*>(w->dialog.data()) : w->frame.data();
        if (target) target->setWindowTitle(qt_Text(text));
    }
}

std::string QtPlatform::windowText(WindowId id) {
    Window* w = find(id);
    if (!w) return {};
    QWidget* target = w->dialog ? static_cast<QWidget*>(w->dialog.data()) : w->frame.data();
    return target ? qt_StdText(target->windowTitle()) : std::string();
}

void QtPlatform::moveWindow(WindowId id, Rect rect) {
    Window* w = find(id);
    if (!w || !w->frame) return;
    // Panels take the full rectangle in the parent canvas's coordinates. Owned windows only resize
    // their canvas and ignore the position. Other windows move the frame.
    if (w->spec.kind == WindowKind::Panel)
        w->frame->setGeometry(rect.x, rect.y, rect.width, rect.height);
    else if (w->canvas && w->spec.kind == WindowKind::Owned)
        w->canvas->setFixedSize(rect.width, rect.height);
    else
        w->frame->setGeometry(rect.x, rect.y, rect.width, rect.height);
}

Size QtPlatform::clientSize(WindowId id) {
    Window* w = find(id);
    if (!w) return {};
    // A dialog reports its whole size; a window reports only its canvas, without scroll bar or
    // menu bar.
    if (w->dialog) return {w->dialog->width(), w->dialog->height()};
    return w->canvas ? Size{w->canvas->width(), w->canvas->height()} : Size{};
}

void QtPlatform::setFocus(WindowId id) {
    Window* w = find(id);
    if (w && w->canvas) w->canvas->setFocus();
}

void QtPlatform::sendCommand(WindowId id, int command) {
    Window* w = find(id);
    if (!w) return;
    if (w->dialog) {
        // For a dialog the command arrives as a click notification on that control id; after the
        // dialog ends it is ignored.
        if (!w->ended) w->behaviour->onCommand(DialogHandle(id), command, Notify::Clicked);
        return;
    }
    // For a window the handler runs at once, inside this call.
    w->handler->onCommand(command);
}

void QtPlatform::invalidate(WindowId id, bool erase) {
    Window* w = find(id);
    // This only marks the canvas; painting happens when Qt next paints it or when update() is
    // called.
    if (w && w->canvas) w->canvas->markDirty(erase);
}

void QtPlatform::update(WindowId id) {
    Window* w = find(id);
    // Repaints synchronously, but only if something was marked dirty since the last paint.
    if (w && w->canvas && w->canvas->dirty()) w->canvas->repaint();
}

void QtPlatform::setTimer(WindowId id, int timer_id, unsigned ms) {
    Window* w = find(id);
    if (!w || !w->frame) return;
    // The reference creates a null entry on first use. Later calls reuse and restart the same
    // QTimer, so one timer exists per window and timer id.
    QTimer*& timer = w->timers[timer_id];
    if (!timer) {
        // The frame parents the timer, so the timer dies with the frame.
        timer = new QTimer(w->frame);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer_id] {
            Window* win = find(id);
            if (win && win->handler) win->handler->onTimer(timer_id);
        });
    }
    // ms is clamped to fit QTimer's int: 0xFFFFFFFF becomes 2147483647.
    timer->start(static_cast<int>(std::min<unsigned>(ms, 0x7FFFFFFF)));
}

void QtPlatform::killTimer(WindowId id, int timer_id) {
    Window* w = find(id);
    if (!w) return;
    auto it = w->timers.find(timer_id);
    if (it == w->timers.end()) return;
    // Deleting the timer stops it and drops its connection. Unknown ids are ignored.
    delete it->second;
    w->timers.erase(it);
}

void QtPlatform::setCapture(WindowId id) {
    Window* w = find(id);
    if (!w || !w->canvas) return;
    // At most one widget holds the mouse; the previous one is released first. capture_ is a
    // QPointer, so a destroyed widget leaves it null.
    releaseCapture();
    capture_ = w->canvas.data();
    capture_->grabMouse();
}

void QtPlatform::releaseCapture() {
    if (capture_) capture_->releaseMouse();
    capture_ = nullptr;
}

Modifiers QtPlatform::keyState() { return qt_Modifiers(QGuiApplication::queryKeyboardModifiers()); }

// Qt already folds a burst of mouse moves into the last one before it
// delivers them, so a delivered move never has a newer one waiting behind it.
bool QtPlatform::mouseMovePending(WindowId) { return false; }

FontMetrics QtPlatform::fixedFontMetrics() {
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Width and line height, including leading, of the system fixed font; each is at least 1.
    return {std::max(1, metrics.averageCharWidth()), std::max(1, metrics.height() + metrics.leading())};
}

void QtPlatform::xorRect(WindowId id, Rect rect) {
    Window* w = find(id);
    // This toggles rather than draws: passing the same rectangle again removes the outline, as a
    // second XOR would.
    if (w && w->canvas) w->canvas->toggleOutline(QRect(rect.x, rect.y, rect.width, rect.height));
}

void QtPlatform::setScrollBar(WindowId id, int min, int max, int position) {
    Window* w = find(id);
    if (!w || !w->scroll) return;
    w->scroll->setRange(min, max);
    // Windows without a scroll bar ignore this. QScrollBar keeps the value within the range.
    w->scroll->setValue(position);
}

int QtPlatform::run() {
    // QApplication::exit does nothing before exec runs, so a code from an earlier quit() is
    // returned here without entering the loop.
    if (quit_code_) return *quit_code_;
    return QApplication::exec();
}

void QtPlatform::quit(int code) {
    quit_code_ = code;
    QApplication::exit(code);
}

// ---- Menus ------------------------------------------------------------------------------------------

void QtPlatform::setWindowMenu(WindowId id, MenuId menu) {
    if (Window* w = find(id)) {
        w->menu = menu;
        // The bar is not rebuilt here but after the current event, through menuChanged.
        menuChanged(menu);
    }
}

// The bar is rebuilt once the current event is done: a menu command that
// changes check marks may still be running inside the bar's own action.
void QtPlatform::menuChanged(MenuId) {
    // Changes within one event coalesce into one rebuild. The menu id is ignored, and every main
    // window's bar is rebuilt.
    if (menus_pending_) return;
    menus_pending_ = true;
    QTimer::singleShot(0, [this] { rebuildMenuBars(); });
}

// Only main windows have bars. Each bar is built afresh from ui_MenuNode, and a window whose menu
// has no node loses its bar.
void QtPlatform::rebuildMenuBars() {
    menus_pending_ = false;
    for (auto& [id, w] : windows_) {
        if (w.spec.kind != WindowKind::Main || !w.frame) continue;
        auto* layout = static_cast<QVBoxLayout*>(w.frame->layout());
        QMenuBar* old = qobject_cast<QMenuBar*>(layout->menuBar());
        const MenuNode* node = ui_MenuNode(w.menu);
        if (!node) {
            layout->setMenuBar(nullptr);
            delete old;
            continue;
        }
        auto* bar = new QMenuBar(w.frame);
        const WindowId window = id;
        // The window is looked up when the command fires, so a command for a window already gone
        // is dropped.
        auto chosen = [this, window](int command) {
            Window* win = find(window);
            if (win && win->handler) win->handler->onCommand(command);
        };
        // At the top level, popups become menus and commands become bar actions; separators are
        // skipped.
        for (const MenuEntry& e : node->entries) {
            if (e.kind == MenuEntry::Kind::Popup) {
                fillMenu(bar->addMenu(qt_Text(e.text)), *e.popup, chosen);
            } else if (e.kind == MenuEntry::Kind::Command) {
                QAction* action = bar->addAction(qt_Text(e.text));
                const int command = e.id;
                QObject::connect(action, &QAction::triggered, action, [chosen, command] { chosen(command); });
            }
        }
        layout->setMenuBar(bar);
        // The old bar is deleted later, because the action that changed the menu may still be
        // running inside it.
        if (old) old->deleteLater();
    }
}

int QtPlatform::popupMenu(MenuId menu, WindowId owner, int x, int y) {
    const MenuNode* node = ui_MenuNode(menu);
    Window* w = find(owner);
    // Returns 0 for an unknown menu or window, when unattended, and when the menu is dismissed
    // without a choice.
    if (!node || !w || !w->canvas) return 0;
    if (unattended_) return 0;
    int chosen = 0;
    QMenu popup;
    fillMenu(&popup, *node, [&chosen](int id) { chosen = id; });
    // exec blocks in a nested loop, so chosen is set before it returns. x and y are canvas
    // coordinates, mapped to the screen.
    popup.exec(w->canvas->mapToGlobal(QPoint(x, y)));
    return chosen;
}

bool QtPlatform::screenshot(WindowId id, const std::string& path) {
    Window* w = find(id);
    if (!w || !w->frame) return false;
    // Five passes let deferred work such as menu-bar rebuilds, deleteLater and paints run first.
    // grab includes child widgets such as the menu bar, and PNG is written whatever the extension.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QPixmap picture = w->frame->grab();
    return !picture.isNull() && picture.save(QString::fromLocal8Bit(path.c_str()), "PNG");
}
