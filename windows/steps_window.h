#pragma once
// The "Steps" window: how each value of the last Calculate was computed, as text a user can
// read, select and copy, and a screen reader can read line by line. Beside the main window,
// never in its way: it only shows.
#include <QWidget>

#include "core/steps_report.h"

class QPlainTextEdit;

namespace trigolo {

class StepsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StepsWindow(QWidget* parent = nullptr);

    void ShowReport(const StepsReport& report);
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* text_;
};

}  // namespace trigolo
