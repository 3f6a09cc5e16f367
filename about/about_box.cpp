/*
 * Builds a fixed-size dialog wholly in its constructor: rows of caption and value labels at pixel
 * positions, then a default OK button that closes the dialog through accept, with each child owned
 * by the dialog through its parent pointer.
 */
#include "about/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "support/maker_settings.h"

namespace trigolo {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("AboutBox");
    setWindowTitle("Info");
    setFixedSize(343, 332);
    // top is the y position shared by a row's two labels; rows stand 20 pixels apart, from 196 to
    // 256.
    struct Row { const char* left; const char* right; int top; };
    for (const Row& row : {Row{"Productname", "Trigolo", 196}, Row{"Version", "1.0", 216},
                           Row{"Copyright", maker::kAuthor, 236}, Row{"Comments", "Simple tool to calculate angles", 256}}) {
        (new QLabel(QString::fromUtf8(row.left), this))->move(6, row.top);
        (new QLabel(QString::fromUtf8(row.right), this))->move(94, row.top);
    }
    auto* ok = new QPushButton("OK", this);
    // The icon theme lookup is slow; the box is hidden until asked for.
    QTimer::singleShot(0, ok, [ok] { ok->setIcon(ok->style()->standardIcon(QStyle::SP_DialogOkButton)); });
    ok->setGeometry(132, 304, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace trigolo
