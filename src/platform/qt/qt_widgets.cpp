/*
 * Translates Qt input and painting into the core's terms. qt_Key and qt_Modifiers map keys;
 * QtPainter draws for a handler's onPaint. QtCanvas keeps an off-screen picture that the handler
 * redraws only when the canvas is marked dirty or resized; each paint copies that picture to the
 * screen and XORs the toggled outlines on top. Keys, mouse, wheel, resize, activation and close go
 * to the WindowHandler, while QtFrame and QtDialog pass close, Enter and Escape to the platform.
 * Each event looks its Window up by id through QtPlatform::find, so events after the entry is
 * erased are dropped.
 */
#include "platform/qt/qt_widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>

// ---- Keys -----------------------------------------------------------------------------------------

Modifiers qt_Modifiers(Qt::KeyboardModifiers m) {
    // Only Shift, Control and Alt are kept; Meta and the keypad flag are dropped.
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
}

Key qt_Key(int k, Qt::KeyboardModifiers modifiers) {
    const bool pad = modifiers.testFlag(Qt::KeypadModifier);
    // Pad keys are matched first, so Key_Home with the keypad flag gives Pad7 while Key_Home alone
    // gives Home.
    if (pad) {
        // With Num Lock off the pad sends the cursor keys; they are still pad keys.
        switch (k) {
            case Qt::Key_0: case Qt::Key_Insert: return Key::Pad0;
            case Qt::Key_1: case Qt::Key_End: return Key::Pad1;
            case Qt::Key_2: case Qt::Key_Down: return Key::Pad2;
            case Qt::Key_3: case Qt::Key_PageDown: return Key::Pad3;
            case Qt::Key_4: case Qt::Key_Left: return Key::Pad4;
            case Qt::Key_5: case Qt::Key_Clear: return Key::Pad5;
            case Qt::Key_6: case Qt::Key_Right: return Key::Pad6;
            case Qt::Key_7: case Qt::Key_Home: return Key::Pad7;
            case Qt::Key_8: case Qt::Key_Up: return Key::Pad8;
            case Qt::Key_9: case Qt::Key_PageUp: return Key::Pad9;
            case Qt::Key_Plus: return Key::PadAdd;
            case Qt::Key_Minus: return Key::PadSubtract;
            case Qt::Key_Asterisk: return Key::PadMultiply;
            case Qt::Key_Slash: return Key::PadDivide;
            // Period, Comma (the pad's decimal key on some layouts) and Delete (with Num Lock off)
            // all give PadDecimal.
            case Qt::Key_Period: case Qt::Key_Comma: case Qt::Key_Delete: return Key::PadDecimal;
            case Qt::Key_Enter: return Key::Return;
            default: break;
        }
    }
    // Letters and digits become the Key whose value is their ASCII character: Qt::Key_C gives
    // Key('C').
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return static_cast<Key>('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return static_cast<Key>('0' + (k - Qt::Key_0));
    // F1 to F12 count up from Key::F1; F13 and above fall through to Other.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - Qt::Key_F1));
    switch (k) {
        case Qt::Key_Backspace: return Key::Backspace;
        // Backtab, which is Shift+Tab, is also Tab; the modifiers tell the two apart.
        case Qt::Key_Tab: case Qt::Key_Backtab: return Key::Tab;
        case Qt::Key_Return: case Qt::Key_Enter: return Key::Return;
        case Qt::Key_Escape: return Key::Escape;
        case Qt::Key_Space: return Key::Space;
        case Qt::Key_PageUp: return Key::PageUp;
        case Qt::Key_PageDown: return Key::PageDown;
        case Qt::Key_End: return Key::End;
        case Qt::Key_Home: return Key::Home;
        case Qt::Key_Left: return Key::Left;
        case Qt::Key_Up: return Key::Up;
        case Qt::Key_Right: return Key::Right;
        case Qt::Key_Down: return Key::Down;
        case Qt::Key_Insert: return Key::Insert;
        case Qt::Key_Delete: return Key::Delete;
        case Qt::Key_Shift: return Key::Shift;
        case Qt::Key_Control: return Key::Control;
        case Qt::Key_Alt: return Key::Alt;
        default: return Key::Other;
    }
}

// ---- Drawing ----------------------------------------------------------------------------------------

void QtPainter::text(int x, int y, std::string_view line) {
    painter_.setPen(text_);
    // y is the top of the line; the baseline lies one ascent below it.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), qt_Text(std::string(line)));
}

int QtPainter::textWidth(std::string_view line) {
    return painter_.fontMetrics().horizontalAdvance(qt_Text(std::string(line)));
}

void QtPainter::line(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
    painter_.setPen(QPen(QColor::fromRgb(rgb & 0xFFFFFFu), 1));
    painter_.drawLine(x0, y0, x1, y1);
}

void QtPainter::image(const PixelView& picture, int x, int y) {
    // Pictures with no pixels, no area, or a stride shorter than the width are ignored.
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0 || picture.stride < picture.width) return;
    // The core's pixels as they are: 0x00RRGGBB is Qt's RGB32, so no pixel is
    // converted; the picture is only read.
    const QImage view(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                      static_cast<qsizetype>(picture.stride) * 4, QImage::Format_RGB32);
    painter_.drawImage(x, y, view);
}

// ---- Canvas -----------------------------------------------------------------------------------------

QtCanvas::QtCanvas(QtPlatform& platform, WindowId id, QColor background, QWidget* parent)
    : QWidget(parent), platform_(platform), id_(id), background_(background) {
    // The canvas paints every pixel itself, so Qt does not clear it first. Mouse tracking delivers
    // moves with no button held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void QtCanvas::markDirty(bool erase) {
    dirty_ = true;
    // An erase request stays until the next paint, so a later markDirty(false) does not cancel it.
    erase_ = erase_ || erase;
    QWidget::update();
}

void QtCanvas::toggleOutline(const QRect& rect) {
    auto it = std::find(outlines_.begin(), outlines_.end(), rect);
    if (it != outlines_.end())
        outlines_.erase(it);
    else
        outlines_.push_back(rect);
    // Outlines are drawn over the picture at paint time and never change the picture itself.
    QWidget::update();
}

void QtCanvas::paintEvent(QPaintEvent*) {
    // A new size means a new picture, so it is erased and fully redrawn.
    if (picture_.size() != size()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        dirty_ = erase_ = true;
    }
    // The handler's onPaint runs only when dirty; other paints, such as exposes and outline
    // toggles, just copy the kept picture.
    if (dirty_) {
        dirty_ = false;
        QPainter p(&picture_);
        if (erase_) p.fillRect(picture_.rect(), background_);
        erase_ = false;
        p.setFont(font());
        QtPainter painter(p, palette().color(QPalette::WindowText));
        if (QtPlatform::Window* w = platform_.find(id_); w && w->handler) w->handler->onPaint(painter);
    }
    QPainter p(this);
    p.drawImage(0, 0, picture_);
    if (!outlines_.empty()) {
        // XOR with blue shows the outline against any background; the list is drawn again on each
        // paint.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(QColor(0, 0, 200), 1));
        for (const QRect& r : outlines_) p.drawRect(r);
    }
}

void QtCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The next paint erases and redraws everything; onResize runs before that paint.
    dirty_ = erase_ = true;
    if (QtPlatform::Window* w = platform_.find(id_); w && w->handler)
        w->handler->onResize({event->size().width(), event->size().height()});
}

bool QtCanvas::event(QEvent* event) {
    // Keys reach the handler before Qt uses Tab and the arrows to move the focus.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QtPlatform::Window* w = platform_.find(id_);
        if (w && w->handler && w->handler->onKey(qt_Key(key->key(), key->modifiers()), qt_Modifiers(key->modifiers()))) {
            event->accept();
            return true;
        }
    }
    // Activation is reported only for top-level kinds, never for panels.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
        if (QtPlatform::Window* w = platform_.find(id_); w && w->handler && w->spec.kind != WindowKind::Panel)
            w->handler->onActivate(event->type() == QEvent::WindowActivate);
    }
    return QWidget::event(event);
}

void QtCanvas::sendMouse(QMouseEvent* event, MouseAction action) {
    QtPlatform::Window* w = platform_.find(id_);
    if (!w || !w->handler) return;
    MouseEvent e;
    e.action = action;
    switch (event->button()) {
        case Qt::LeftButton: e.button = MouseButton::Left; break;
        case Qt::RightButton: e.button = MouseButton::Right; break;
        case Qt::MiddleButton: e.button = MouseButton::Middle; break;
        default: e.button = MouseButton::None; break;
    }
    // Presses and releases of other buttons are dropped. Moves always pass, since a move has no
    // button of its own.
    if (action != MouseAction::Move && e.button == MouseButton::None) return;
    const QPoint at = event->position().toPoint();
    e.x = at.x();
    e.y = at.y();
    e.mods = qt_Modifiers(event->modifiers());
    w->handler->onMouse(e);
}

void QtCanvas::mousePressEvent(QMouseEvent* event) { sendMouse(event, MouseAction::Press); }
void QtCanvas::mouseReleaseEvent(QMouseEvent* event) { sendMouse(event, MouseAction::Release); }
void QtCanvas::mouseMoveEvent(QMouseEvent* event) { sendMouse(event, MouseAction::Move); }

// Wheels that turn in finer steps than a notch (120 eighths of a degree)
// are added up until they make one.
void QtCanvas::wheelEvent(QWheelEvent* event) {
    // The wheel is consumed even without a handler. Deltas 40, 40, 40 give one step on the third;
    // -240 gives -2. Division truncates toward zero, so leftovers of either sign carry over.
    event->accept();
    QtPlatform::Window* w = platform_.find(id_);
    if (!w || !w->handler) return;
    wheel_rest_ += event->angleDelta().y();
    const int steps = wheel_rest_ / 120;
    if (steps == 0) return;
    wheel_rest_ -= steps * 120;
    const QPoint at = event->position().toPoint();
    w->handler->onWheel(steps, at.x(), at.y(), qt_Modifiers(event->modifiers()));
}

void QtCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    QtPlatform::Window* w = platform_.find(id_);
    // Without double_clicks in the spec, a double click is delivered as one more press.
    sendMouse(event, w && w->spec.double_clicks ? MouseAction::DoubleClick : MouseAction::Press);
}

void QtCanvas::closeEvent(QCloseEvent* event) {
    // Qt must not close the widget itself; the handler decides, and destroyWindow removes the
    // window.
    event->ignore();
    platform_.windowClosing(id_);
}

void QtFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    platform_.windowClosing(id_);
}

// ---- Dialogs ----------------------------------------------------------------------------------------

void QtDialog::reject() { platform_.controlActed(id_, 2, Notify::Clicked); }

// Enter without modifiers clicks control 1, but only when no visible, enabled default button
// exists to take the key.
void QtDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        bool has_default = false;
        for (const QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible() && b->isEnabled()) has_default = true;
        if (!has_default) {
            event->accept();
            platform_.controlActed(id_, 1, Notify::Clicked);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void QtDialog::closeEvent(QCloseEvent* event) {
    // Qt must not close the dialog itself; the behaviour decides, and a dialog that has ended
    // ignores the close box.
    event->ignore();
    QtPlatform::Window* w = platform_.find(id_);
    if (w && w->behaviour && !w->ended) w->behaviour->onClose(DialogHandle(id_));
}

void QtDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    QtPlatform::Window* w = platform_.find(id_);
    // The new size goes to the behaviour until the dialog has ended.
    if (w && w->behaviour && !w->ended) w->behaviour->onResize(DialogHandle(id_), {width(), height()});
}
