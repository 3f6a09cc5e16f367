#pragma once
// The check boxes and value fields of the main window, with the two events the window
// needs that Qt does not give directly.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "ui/focus_ring.h"

namespace trigolo {

// Reports every mouse-button release over it, after its own handling (which toggles it on
// a left click), whatever the button.
class MarkBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    int Tag = 0;

signals:
    void mouseReleased();

protected:
    void paintEvent(QPaintEvent* event) override {
        QCheckBox::paintEvent(event);
        PaintFocusRing(this);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QCheckBox::mouseReleaseEvent(event);
        event->accept();
        emit mouseReleased();
    }
    void mousePressEvent(QMouseEvent* event) override {
        QCheckBox::mousePressEvent(event);
        event->accept();  // keep the release here for the other buttons too
    }
};

// Reports every key that reaches the field, before the field handles it. Keys taken for
// moving the focus (Tab) never reach it. The field's text as the program reads and writes it
// goes through FieldText / SetFieldText, which a masked field maps onto its mask.
class ValueEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    virtual QString FieldText() const { return text(); }
    virtual void SetFieldText(const QString& text) { setText(text); }

signals:
    void keyDown();
    void enterPressed();  // Return or the keypad's Enter

protected:
    void keyPressEvent(QKeyEvent* event) override {
        emit keyDown();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit enterPressed();
        QLineEdit::keyPressEvent(event);
    }
};

}  // namespace trigolo
