#pragma once
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <vector>

#include "platform/qt/qt_platform.h"

// The widgets that carry the core's windows and dialogs.

// Our key code for a Qt key; Key::Other for keys without a code of their own.
Key qt_Key(int qt_key, Qt::KeyboardModifiers modifiers);
Modifiers qt_Modifiers(Qt::KeyboardModifiers modifiers);

// Drawing for a window's handler, onto the window's retained picture.
class QtPainter : public Painter {
public:
    QtPainter(QPainter& painter, QColor text) : painter_(painter), text_(text) {}
    void text(int x, int y, std::string_view line) override;
    int textWidth(std::string_view line) override;
    void line(int x0, int y0, int x1, int y1, std::uint32_t rgb) override;
    void image(const PixelView& picture, int x, int y) override;

private:
    QPainter& painter_;
    QColor text_;
};

// The client area of a window. It keeps the picture its handler painted last,
// so showing it again, and the XOR outlines over it, need no new paint from
// the core; the core's invalidation is what asks for one.
class QtCanvas : public QWidget {
public:
    QtCanvas(QtPlatform& platform, WindowId id, QColor background, QWidget* parent);
    void markDirty(bool erase);
    bool dirty() const { return dirty_; }
    void toggleOutline(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void sendMouse(QMouseEvent* event, MouseAction action);
    QtPlatform& platform_;
    WindowId id_;
    QColor background_;
    QImage picture_;
    bool dirty_ = true;
    bool erase_ = true;
    std::vector<QRect> outlines_;
    int wheel_rest_ = 0;  // eighths of a degree turned short of a whole notch
};

// The frame of a main or owned window: its close box asks the core.
class QtFrame : public QWidget {
public:
    QtFrame(QtPlatform& platform, WindowId id, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), platform_(platform), id_(id) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QtPlatform& platform_;
    WindowId id_;
};

// A dialog made from a template. Return presses the default button (control 1
// when there is none), Escape clicks control 2, the close box asks the
// behaviour, and only end() closes it.
class QtDialog : public QDialog {
public:
    QtDialog(QtPlatform& platform, WindowId id, QWidget* parent) : QDialog(parent), platform_(platform), id_(id) {}
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QtPlatform& platform_;
    WindowId id_;
};
