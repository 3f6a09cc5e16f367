// The fonts' set-up on a second core: it ends when the application object never comes, and
// the window's thread measures text while it works, alike before and after it.
#include <QApplication>
#include <QFontMetrics>
#include <QtTest>
#include <memory>

#include "app/font_warm_up.h"
#include "ui/form_builder.h"

using namespace trigolo;

namespace {
std::unique_ptr<FontWarmUp> fonts;  // started before the application object, as main() does
}

class FontWarmUpTest : public QObject {
    Q_OBJECT

private slots:
    void textIsMeasuredAlikeWhileAndAfterItWorks() {
        const QString text = QStringLiteral("Hypotenuse c \u03b1 \u03b2");
        QList<int> during;
        for (const bool bold : {false, true})
            during << QFontMetrics(LayoutFont(FontSpec{13, bold})).horizontalAdvance(text);
        fonts->Finish();
        for (const bool bold : {false, true}) {
            const int after = QFontMetrics(LayoutFont(FontSpec{13, bold})).horizontalAdvance(text);
            QCOMPARE(during.takeFirst(), after);
            QVERIFY(after > 0);
        }
    }
};

int main(int argc, char** argv) {
    { FontWarmUp abandoned; }  // no application object: it ends without waiting for one
    fonts = std::make_unique<FontWarmUp>();
    QApplication app(argc, argv);
    fonts->ApplicationReady();
    FontWarmUpTest test;
    const int failed = QTest::qExec(&test, argc, argv);
    fonts.reset();
    return failed;
}

#include "font_warm_up_test.moc"
