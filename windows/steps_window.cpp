#include "windows/steps_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace trigolo {

StepsWindow::StepsWindow(QWidget* parent) : QWidget(parent, Qt::Window), text_(new QPlainTextEdit(this)) {
    setObjectName("StepsWindow");
    setWindowTitle("Steps");
    setAccessibleName("Steps");
    setAccessibleDescription("How each value of the last calculation was computed");
    // The text follows the desktop's palette and font; lines wrap at the window's width.
    text_->setObjectName("StepsText");
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text_->setAccessibleName("Steps");
    text_->setAccessibleDescription("One line per step: the formula, the values put in, the result and the text shown");
    text_->setPlainText("Nothing calculated yet: mark two values, type them and press Calculate.");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(text_);
    resize(720, 360);
}

void StepsWindow::ShowReport(const StepsReport& report) {
    text_->setPlainText(QString::fromStdString(ReportText(report)));
}

QString StepsWindow::Text() const { return text_->toPlainText(); }

void StepsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace trigolo
