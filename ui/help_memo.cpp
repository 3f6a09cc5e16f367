#include "ui/help_memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextLayout>

namespace trigolo {

namespace {

// What a reader of the screen finds before the text control exists: the text itself.
class HelpMemoAccessible : public QAccessibleWidget {
public:
    explicit HelpMemoAccessible(HelpMemo* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return static_cast<HelpMemo*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleHelpMemo(const QString& className, QObject* object) {
    if (className == QLatin1String("trigolo::HelpMemo") && object && object->isWidgetType())
        return new HelpMemoAccessible(static_cast<HelpMemo*>(object));
    return nullptr;
}

// The text control's margin around its document.
constexpr qreal kDocumentMargin = 4;

}  // namespace

HelpMemo::HelpMemo(const QString& text, QWidget* parent) : QFrame(parent), text_(text) {
    static const bool installed = (QAccessible::installFactory(AccessibleHelpMemo), true);
    (void)installed;
    // The frame and focus behaviour of the text control that takes over.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
}

QPlainTextEdit* HelpMemo::MakeEditor() {
    if (editor_) return editor_;
    editor_ = new QPlainTextEdit(this);
    editor_->setReadOnly(true);
    editor_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    editor_->setPlainText(text_);
    // The text fits; no scroll bar shows for a moment while the new control lays it out.
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setAccessibleName(accessibleName());
    editor_->setAccessibleDescription(accessibleDescription());
    editor_->setGeometry(rect());
    // The text control takes the memo's place in the tab order.
    QWidget::setTabOrder(this, editor_);
    setFocusProxy(editor_);
    editor_->show();
    return editor_;
}

void HelpMemo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect viewport = contentsRect();
    painter.fillRect(viewport, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    // Paragraph by paragraph, each wrapped to the width, as the text control lays out a document.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const qreal width = viewport.width() - 2 * kDocumentMargin;
    qreal top = kDocumentMargin;
    for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font(), this);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        qreal height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            line.setPosition(QPointF(kDocumentMargin, height));
            height += line.height();
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(viewport.topLeft()) + QPointF(0, top));
        top += height;
        if (top > viewport.height()) break;
    }
    drawFrame(&painter);
}

void HelpMemo::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (editor_) editor_->setGeometry(rect());
}

void HelpMemo::focusInEvent(QFocusEvent* event) { MakeEditor()->setFocus(event->reason()); }

void HelpMemo::mousePressEvent(QMouseEvent* event) {
    // The press that made the text control is its first: it places the cursor or starts a selection.
    QPlainTextEdit* editor = MakeEditor();
    QWidget* target = editor->viewport();
    const QPointF at = target->mapFrom(this, event->position());
    QMouseEvent press(event->type(), at, target->mapToGlobal(at), event->button(), event->buttons(),
                      event->modifiers());
    QCoreApplication::sendEvent(target, &press);
}

void HelpMemo::contextMenuEvent(QContextMenuEvent* event) {
    QPlainTextEdit* editor = MakeEditor();
    QWidget* target = editor->viewport();
    QContextMenuEvent menu(event->reason(), target->mapFrom(this, event->pos()), event->globalPos(),
                           event->modifiers());
    QCoreApplication::sendEvent(target, &menu);
}

}  // namespace trigolo
