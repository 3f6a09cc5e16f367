#pragma once
// A read-only memo for a fixed text. It paints the text itself, exactly as the text control
// would, until it is first focused or clicked; then the real read-only text control is made over
// it. Starting the program so never pays for text-editing machinery most users never touch.
#include <QFrame>
#include <QString>

class QPlainTextEdit;

namespace trigolo {

class HelpMemo : public QFrame {
    Q_OBJECT
public:
    HelpMemo(const QString& text, QWidget* parent);
    const QString& Text() const { return text_; }
    QPlainTextEdit* Editor() const { return editor_; }  // null until first used
    QPlainTextEdit* MakeEditor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString text_;
    QPlainTextEdit* editor_ = nullptr;
};

}  // namespace trigolo
