// The framed panel and the About box, on the offscreen platform.
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "fake_dialogs.h"
#include "test_folders.h"
#include "ui/framed_panel.h"
#include "windows/about_box.h"
#include "windows/main_window.h"

using namespace trigolo;

class AboutBoxTest : public QObject {
    Q_OBJECT

    static QColor At(QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); }

private slots:
    void initTestCase() { UseTestFolders(); }

    void panelDefaultsAndFrame() {
        FramedPanel panel;
        panel.resize(40, 20);
        panel.SetCaption("x");
        QCOMPARE(panel.InactiveColor(), TColor(0x808080));
        QCOMPARE(panel.ActiveFrameColor(), TColor(0xFF8080));
        QCOMPARE(panel.ActiveFontColor(), clRed);
        QCOMPARE(panel.FrameWidth(), 1);
        QCOMPARE(panel.Color(), clBlack);
        QCOMPARE(panel.FontColor(), clRed);
        // A one-pixel light-blue frame along the outermost pixels, black inside.
        QCOMPARE(At(panel, 0, 0), QColor(128, 128, 255));
        QCOMPARE(At(panel, 39, 19), QColor(128, 128, 255));
        QCOMPARE(At(panel, 1, 1), QColor(0, 0, 0));
        panel.SetEnabled(false);
        panel.grab();
        QCOMPARE(panel.FontColor(), clGray);
        QCOMPARE(At(panel, 0, 0), QColor(128, 128, 128));
        panel.SetEnabled(true);
        panel.grab();
        QCOMPARE(panel.FontColor(), clRed);
    }

    void frameOutlines_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QRect>("outline");  // left, top, right, bottom as x, y, w, h
        QTest::newRow("1") << 1 << QRect(0, 0, 100, 50);
        QTest::newRow("2") << 2 << QRect(1, 1, 100, 50);
        QTest::newRow("3") << 3 << QRect(1, 1, 99, 49);
        QTest::newRow("4") << 4 << QRect(2, 2, 99, 49);
    }
    void frameOutlines() {
        QFETCH(int, width);
        QFETCH(QRect, outline);
        const auto o = FramedPanel::FrameOutline(width, 100, 50);
        QCOMPARE(QRect(o.left, o.top, o.right, o.bottom), outline);
    }

    void repaintRules() {
        FramedPanel panel;
        int before = panel.RepaintRequests();
        panel.SetActiveFrameColor(panel.ActiveFrameColor());  // its own value
        panel.SetInactiveColor(clGray);
        QCOMPARE(panel.RepaintRequests(), before);
        panel.SetActiveFontColor(clBlack);
        QCOMPARE(panel.RepaintRequests(), before + 1);
        before = panel.RepaintRequests();
        panel.SetFrameWidth(0);
        panel.SetFrameWidth(-2);
        QCOMPARE(panel.FrameWidth(), 1);
        QCOMPARE(panel.RepaintRequests(), before + 2);  // ignored, still repainted
        panel.SetFrameWidth(3);
        QCOMPARE(panel.FrameWidth(), 3);
    }

    void aboutBoxShowsItsTexts() {
        FakeDialogs dialogs;
        AboutBox box(dialogs);
        QCOMPARE(box.windowTitle(), QString("Info"));
        QCOMPARE(box.size(), QSize(343, 332));
        QVERIFY(dialogs.errorBoxes.isEmpty());
        auto text = [&](const char* name) { return static_cast<QLabel*>(box.Control(name))->text(); };
        QVERIFY(text("OS") != "OS" && !text("OS").isEmpty());
        QVERIFY(text("PhysMem").endsWith(" KB"));
        QCOMPARE(box.Control("PhysMem")->geometry().right() + 1, 337);
        QCOMPARE(text("Label6"), QString("Trigolo"));
        QCOMPARE(text("Label7"), QString("1.0"));
        QCOMPARE(static_cast<FramedPanel*>(box.Control("NoxPanel1"))->Caption(), QString("www.trigolo.example/"));
    }

    void homePagePanelStartsTheBrowserWithAnyButton() {
        QTemporaryDir dir;
        const QString args = dir.path() + "/args";
        QFile script(dir.path() + "/xdg-open");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> %1\n").arg(args).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", dir.path().toUtf8());

        FakeDialogs dialogs;
        AboutBox box(dialogs);
        box.show();
        QTest::mouseClick(box.Control("NoxPanel1"), Qt::RightButton);
        QTest::mouseClick(box.Control("NoxPanel1"), Qt::MiddleButton);
        QTRY_COMPARE_WITH_TIMEOUT(QFile(args).size(), qint64(2 * QByteArray("https://www.trigolo.example/\n").size()),
                                  3000);

        qputenv("PATH", "/nonexistent");  // no browser known: nothing happens, nothing is shown
        QTest::mouseClick(box.Control("NoxPanel1"), Qt::LeftButton);
        qputenv("PATH", oldPath);
        QVERIFY(dialogs.errorBoxes.isEmpty() && dialogs.messages.empty());
    }

    void mainWindowOpensItWithF1AndTheLogo() {
        FakeDialogs dialogs;
        QStringList shown;
        dialogs.answerDialog = [&](QDialog& d) {
            shown << d.objectName();
            return ModalResult::Ok;
        };
        MainWindow w(dialogs);
        QVERIFY(!w.findChild<AboutBox*>());  // made when first opened, not before
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QTest::keyClick(&w, Qt::Key_F1);
        QTest::mouseClick(w.Control("Image2"), Qt::LeftButton);
        QCOMPARE(shown, (QStringList{"AboutBox", "AboutBox"}));
        QCOMPARE(w.findChildren<AboutBox*>().size(), 1);  // the same box both times
    }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
