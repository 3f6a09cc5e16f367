#pragma once
// An up-down control: two arrow buttons and a position between a minimum and a maximum,
// without wrap-around. A press on an arrow with the left button steps the position first;
// then every press, with any button, reports mouseDown. The keyboard's arrow keys act as
// presses on the matching arrow, the space bar on the arrow that moves the position.
// Assistive technology sees a spin control with a value text and increase/decrease actions.
#include <QWidget>

namespace trigolo {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(Qt::Orientation orientation, QWidget* parent = nullptr);

    int Position() const { return position_; }
    void SetPosition(int position);
    int Min = 0, Max = 1;

    // Presses the arrow that steps up (up or right) or down (down or left).
    void Press(bool up, Qt::MouseButton button = Qt::LeftButton);

    // What the position means to the user, read by screen readers as the control's value.
    void SetValueText(const QString& text);
    QString ValueText() const { return valueText_; }

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool UpHalf(const QPoint& at) const;
    QRect Half(bool up) const;

    Qt::Orientation orientation_;
    int position_ = 0;
    int pressed_ = -1;  // 1 up half, 0 down half, -1 none
    QString valueText_, baseName_;
};

}  // namespace trigolo
