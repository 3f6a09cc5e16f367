// The triangle picture with its up-down controls, and the colours: store, dialog, flow.
#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "fake_dialogs.h"
#include "runtime/registry_file.h"
#include "test_folders.h"
#include "ui/bitmap_file.h"
#include "ui/colors.h"
#include "ui/mask_edit.h"
#include "ui/up_down.h"
#include "windows/color_dialog.h"
#include "windows/main_window.h"

using namespace trigolo;

class PictureColorsTest : public QObject {
    Q_OBJECT

    FakeDialogs dialogs;
    std::unique_ptr<MainWindow> w;
    QString config;
    std::unique_ptr<QTemporaryDir> work;  // a working folder of the test's own, when needed

    void open() {
        w = std::make_unique<MainWindow>(dialogs);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    UpDown* upDown() { return static_cast<UpDown*>(w->Control("UpDown")); }
    UpDown* leftRight() { return static_cast<UpDown*>(w->Control("LeftRight")); }
    QImage shown() { return static_cast<QLabel*>(w->Control("Image_Dreieck"))->pixmap().toImage(); }
    QImage file(const char* name) {
        return QImage(QStringLiteral(TRIGOLO_RESOURCES_DIR "/") + name).convertToFormat(shown().format());
    }
    QString storePath() { return config + "/trigolo/registry.reg"; }
    RegValues stored() {
        QFile f(storePath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return RegistryHive::Parse(f.readAll().toStdString()).keys["HKEY_CURRENT_USER\\Software\\NOX\\TG"];
    }
    void writeStore(const char* values) {
        QDir().mkpath(config + "/trigolo");
        QFile f(storePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\NOX\\TG]\n") +
                values);
    }
    // A working folder with copies of the pictures, or without them.
    QString workFolder(bool withPictures) {
        work = std::make_unique<QTemporaryDir>();
        if (withPictures)
            for (const char* n : {"Dreieck_RU.bmp", "Dreieck_RO.bmp", "Dreieck_LU.bmp", "Dreieck_LO.bmp"})
                QFile::copy(QStringLiteral(TRIGOLO_RESOURCES_DIR "/") + n, work->path() + "/" + n);
        QDir::setCurrent(work->path());
        return work->path();
    }

private slots:
    void initTestCase() { config = UseTestFolders(); }
    void init() {
        dialogs = FakeDialogs{};
        QDir::setCurrent(QStringLiteral(TRIGOLO_RESOURCES_DIR));
        QFile::remove(storePath());
    }
    void cleanup() {
        w.reset();
        work.reset();
    }

    void startShowsTheFirstPictureAndArrowsFlipIt() {
        open();
        QCOMPARE(dialogs.errorBoxes, QStringList{});
        QCOMPARE(w->Control("Image_Dreieck")->size(), QSize(400, 218));
        QCOMPARE(shown(), file("Dreieck_RU.bmp"));
        struct Step {
            UpDown* control;
            bool up;
            const char* picture;
        };
        for (auto [control, up, picture] :
             {Step{upDown(), true, "Dreieck_RO.bmp"}, Step{leftRight(), false, "Dreieck_LO.bmp"},
              Step{upDown(), false, "Dreieck_LU.bmp"}, Step{leftRight(), true, "Dreieck_RU.bmp"}}) {
            control->Press(up);
            QCOMPARE(shown(), file(picture));
        }
        // A press with the mouse on the arrows themselves.
        QTest::mouseClick(upDown(), Qt::LeftButton, {}, QPoint(22, 5));
        QCOMPARE(upDown()->Position(), 1);
        QCOMPARE(shown(), file("Dreieck_RO.bmp"));
        // Another button does not step, but reloads from the position.
        QTest::mouseClick(upDown(), Qt::RightButton, {}, QPoint(22, 40));
        QCOMPARE(upDown()->Position(), 1);
        QCOMPARE(shown(), file("Dreieck_RO.bmp"));
    }

    void everyPressReadsTheFileAgain() {
        const QString folder = workFolder(true);
        open();
        upDown()->Press(true);
        QCOMPARE(shown(), file("Dreieck_RO.bmp"));
        QFile::remove(folder + "/Dreieck_RO.bmp");
        QFile::copy(QStringLiteral(TRIGOLO_RESOURCES_DIR "/Dreieck_LU.bmp"), folder + "/Dreieck_RO.bmp");
        upDown()->Press(true);
        QCOMPARE(shown(), file("Dreieck_LU.bmp"));
    }

    // The program decodes plain bitmaps itself, from memory and from files: every depth and
    // row order, and both header kinds, must give the very pixels Qt's own reader gives.
    void bitmapsDecodeAsQtsReaderDoes() {
        struct Case {
            int bpp;
            bool topDown, coreHeader;
        };
        for (const Case c : {Case{1, false, false}, Case{4, false, false}, Case{8, false, false},
                             Case{24, false, false}, Case{32, false, false}, Case{8, true, false},
                             Case{24, true, false}, Case{4, false, true}, Case{24, false, true}}) {
            const int width = 13, height = 5, colors = c.bpp <= 8 ? 1 << c.bpp : 0;
            const int entry = c.coreHeader ? 3 : 4, header = c.coreHeader ? 12 : 40;
            const int stride = (width * c.bpp + 31) / 32 * 4, offset = 14 + header + colors * entry;
            QByteArray bmp(offset + stride * height, '\0');
            auto put = [&](int at, quint32 v, int n) {
                for (int i = 0; i < n; ++i) bmp[at + i] = char(v >> (8 * i));
            };
            bmp[0] = 'B', bmp[1] = 'M';
            put(2, quint32(bmp.size()), 4), put(10, quint32(offset), 4), put(14, quint32(header), 4);
            if (c.coreHeader) {
                put(18, width, 2), put(20, height, 2), put(22, 1, 2), put(24, quint32(c.bpp), 2);
            } else {
                put(18, width, 4), put(22, quint32(c.topDown ? -height : height), 4), put(26, 1, 2);
                put(28, quint32(c.bpp), 2);
            }
            for (int i = 0; i < colors; ++i) put(14 + header + i * entry, quint32(i * 0x0b1d3f + 0x102030), 3);
            for (int i = offset; i < bmp.size(); ++i) bmp[i] = char(i * 37 + i / 7);
            QBuffer buffer(&bmp);
            QImageReader qt(&buffer, "bmp");
            const QImage expected = qt.read().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!expected.isNull(), qPrintable(QString::number(c.bpp)));
            QCOMPARE(DecodeImage(bmp, "bmp"), expected);
            // From a file, 24-bit rows are shown from the file's own bytes, moved and turned in place.
            QTemporaryDir dir;
            QFile out(dir.filePath("case.bmp"));
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bmp) == bmp.size());
            out.close();
            QCOMPARE(LoadBitmapFile(out.fileName().toStdString()).convertToFormat(QImage::Format_RGB32), expected);
        }
        QVERIFY(DecodeImage("BM not a bitmap", "bmp").isNull());
    }

    // The window icon is kept raw: its pixels are the packaged 48-pixel icon's, and bytes of
    // another length give no icon.
    void windowIconIsThePackagedOne() {
        QFile raw(QStringLiteral(TRIGOLO_RESOURCES_DIR "/icon-48.bgra"));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        const QImage packaged(
            QStringLiteral(TRIGOLO_RESOURCES_DIR "/../packaging/icons/example.trigolo.Trigolo-48.png"));
        QCOMPARE(RawIcon(data, bytes.size(), 48), packaged.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(RawIcon(data, bytes.size() - 1, 48).isNull());
        QVERIFY(RawIcon(data, bytes.size(), 47).isNull());
    }

    // The working folder first, then the installed data folders, then the program's folder;
    // the working folder's error only when none has the picture.
    void picturesAreLookedUpInOrder() {
        QTemporaryDir cwd, installed, program;
        QDir::setCurrent(cwd.path());
        const QString ru = QStringLiteral(TRIGOLO_RESOURCES_DIR "/Dreieck_RU.bmp");
        const QString ro = QStringLiteral(TRIGOLO_RESOURCES_DIR "/Dreieck_RO.bmp");
        const std::vector<std::string> folders{"", installed.path().toStdString(), program.path().toStdString()};
        auto loaded = [&] { return LoadPicture("Dreieck_RU.bmp", folders).convertToFormat(QImage::Format_RGB32); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, LoadPicture("Dreieck_RU.bmp", folders));
        try {
            LoadPicture("Dreieck_RU.bmp", folders);
        } catch (const std::runtime_error& e) {
            QVERIFY(QString::fromUtf8(e.what()).startsWith("Datei " + QDir(cwd.path()).canonicalPath() +
                                                           "/Dreieck_RU.bmp"));
        }
        QFile::copy(ro, program.path() + "/Dreieck_RU.bmp");
        QCOMPARE(loaded(), QImage(ro));
        QFile::copy(ru, installed.path() + "/Dreieck_RU.bmp");
        QCOMPARE(loaded(), QImage(ru));
        QFile::copy(ro, cwd.path() + "/Dreieck_RU.bmp");
        QCOMPARE(loaded(), QImage(ro));
        // The real list: the working folder, then trigolo/ in each XDG data folder.
        const std::vector<std::string> real = PictureFolders();
        QCOMPARE(real.front(), std::string());
        QVERIFY(real.size() >= 3);
    }

    // Under a dark theme every check box and every field stands out from the panel at 3:1 or
    // better, and a given field is told from a result by its edge.
    void darkControlsStandOut() {
        const QPalette light = QApplication::palette();
        QPalette dark;
        for (auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, QColor(53, 53, 53));
        dark.setColor(QPalette::Base, QColor(35, 35, 35));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        open();
        QTest::mouseClick(w->CheckBox(FieldNumbered(1)), Qt::LeftButton);
        QTest::mouseClick(w->CheckBox(FieldNumbered(2)), Qt::LeftButton);  // a and b given, the rest locked results
        const QColor ground = ToQColor(clBtnFace);
        auto edge = [](QWidget* control) {
            const QImage image = control->grab().toImage();
            return image.pixelColor(0, image.height() / 2);
        };
        for (int f = 1; f <= 6; ++f) {
            const QImage box = w->CheckBox(FieldNumbered(f))->grab().toImage();
            double best = 1;
            for (int y = 0; y < box.height(); ++y)
                for (int x = 0; x < box.width(); ++x) best = std::max(best, Contrast(box.pixelColor(x, y), ground));
            QVERIFY2(best >= 3, qPrintable(QString("box %1: %2").arg(f).arg(best)));
            QVERIFY2(Contrast(edge(w->Edit(FieldNumbered(f))), ground) >= 3, qPrintable(QString("field %1").arg(f)));
        }
        QVERIFY(Contrast(edge(w->Edit(FieldNumbered(1))), edge(w->Edit(FieldNumbered(3)))) >= 1.5);
        QApplication::setPalette(light);
    }

    // Under a dark theme every label and every field reads at 4.5:1 or better at the default
    // colours, and a theme change while the program runs is followed.
    void darkThemesStayReadable() {
        const QPalette light = QApplication::palette();
        QPalette dark;
        for (auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, QColor(53, 53, 53));
        dark.setColor(QPalette::Base, QColor(35, 35, 35));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(230, 230, 230));
        auto readable = [&](MainWindow& window) {
            const QColor face = ToQColor(clBtnFace);
            for (const char* name : {"Label1", "Label2", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9"}) {
                const QColor text = window.Control(name)->palette().color(QPalette::WindowText);
                QVERIFY2(Contrast(text, face) >= 4.5,
                         qPrintable(QString(name) + " " + text.name() + " on " + face.name()));
            }
            for (int f = 1; f <= 6; ++f) {
                const QPalette p = window.Edit(FieldNumbered(f))->palette();
                QVERIFY2(Contrast(p.color(QPalette::Text), p.color(QPalette::Base)) >= 4.5,
                         qPrintable(QString::number(f)));
            }
        };
        QApplication::setPalette(dark);
        open();
        readable(*w);
        QTest::mouseClick(w->CheckBox(FieldNumbered(1)), Qt::LeftButton);
        QTest::mouseClick(w->CheckBox(FieldNumbered(2)), Qt::LeftButton);  // read-only fields on the button face
        readable(*w);
        ColorDialog colors(dialogs);
        colors.FieldColor = clWindow, colors.TextColor = clBlack;
        colors.onShow();
        const QPalette preview = colors.TestMask()->palette();
        QVERIFY(Contrast(preview.color(QPalette::Text), preview.color(QPalette::Base)) >= 4.5);
        // Back to the light theme while running: the same holds.
        QApplication::setPalette(light);
        QCoreApplication::processEvents();
        readable(*w);
        // Two colours the user picked are kept as picked, readable or not.
        w->FieldColor = RGBColor(255, 255, 0), w->TextColor = RGBColor(255, 255, 255);
        w->UpdateColors();
        QCOMPARE(w->Edit(FieldNumbered(1))->palette().color(QPalette::Text), QColor(Qt::white));  // an editable field
        // A faint colour picked against a system colour is the user's too: under the light
        // theme pure red, orange, yellow and magenta text stay on the default field, in the
        // fields and in the colours dialog's preview; only the dark theme changes them.
        for (const QColor picked : {QColor(255, 0, 0), QColor(255, 165, 0), QColor(255, 255, 0), QColor(255, 0, 255)}) {
            w->FieldColor = clWindow, w->TextColor = FromQColor(picked);
            w->UpdateColors();
            QCOMPARE(w->Edit(FieldNumbered(1))->palette().color(QPalette::Text), picked);
            colors.FieldColor = clWindow, colors.TextColor = FromQColor(picked);
            colors.onShow();
            QCOMPARE(colors.TestMask()->palette().color(QPalette::Text), picked);
        }
        QApplication::setPalette(dark);
        QCoreApplication::processEvents();
        QCOMPARE(w->Edit(FieldNumbered(1))->palette().color(QPalette::Text),
                 QColor(255, 0, 255));  // magenta reads on dark
        w->TextColor = clBlack;
        w->UpdateColors();
        readable(*w);
        QApplication::setPalette(light);
    }

    // The designed place where it fits; otherwise wholly on the screen under the mouse.
    void windowIsPlacedOnTheScreen() {
        open();
        w->move(272, 251);
        w->PlaceOnScreen();
        const QRect room = w->screen()->availableGeometry();
        if (room.contains(QRect(272, 251, 752, 339 + 32))) QCOMPARE(w->pos(), QPoint(272, 251));
        else QVERIFY2(room.contains(w->geometry()), qPrintable(QString("%1x%2").arg(room.width()).arg(room.height())));
    }

    void missingAndBrokenFilesAreReportedAndTheWindowRuns() {
        const QString folder = workFolder(false);
        open();
        QCOMPARE(dialogs.errorBoxes.size(), 1);
        QCOMPARE(dialogs.errorBoxes[0], QString::fromUtf8("Datei %1/Dreieck_RU.bmp kann nicht geöffnet werden. "
                                                          "Das System kann die angegebene Datei nicht finden.")
                                            .arg(QDir(folder).canonicalPath()));
        QVERIFY(shown().isNull());
        QVERIFY(w->isVisible());
        QFile bad(folder + "/Dreieck_RO.bmp");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("BM this is no bitmap at all, only text long enough to have headers....");
        bad.close();
        dialogs.Clear();
        upDown()->Press(true);
        QCOMPARE(dialogs.errorBoxes, QStringList{"Bitmap ist ungültig."});
        QVERIFY(!w->PictureBottom);  // the state follows the press, the picture stays
        leftRight()->Press(false);
        QVERIFY(dialogs.errorBoxes.last().contains("Dreieck_LO.bmp"));
        // A FIFO in a picture's place is named as what it is and never waited on.
        QVERIFY(::mkfifo(QFile::encodeName(folder + "/Dreieck_LU.bmp").constData(), 0600) == 0);
        upDown()->Press(false);
        QVERIFY2(dialogs.errorBoxes.last().endsWith("Die Datei ist keine gewöhnliche Datei."),
                 qPrintable(dialogs.errorBoxes.last()));
    }

    void firstStartStoresTheDefaultsAndCloseStoresTheColours() {
        open();
        QCOMPARE(stored().at("FC").dword, 0xFF000005u);
        QCOMPARE(stored().at("TC").dword, 0u);
        w->FieldColor = RGBColor(255, 255, 0);
        QTest::mouseClick(static_cast<QPushButton*>(w->Control("BitBtn1")), Qt::LeftButton);
        QCOMPARE(stored().at("FC").dword, 0x0000FFFFu);
        // The next start shows them; the close box stores as well.
        w.reset();
        open();
        QCOMPARE(w->Edit(FieldNumbered(1))->palette().color(QPalette::Base), QColor(255, 255, 0));
        w->TextColor = RGBColor(0, 0, 255);
        w->close();
        QCOMPARE(stored().at("TC").dword, 0x00FF0000u);
    }

    void coloursOfARunThatNeverClosesAreNotKept() {
        open();
        w->FieldColor = RGBColor(255, 255, 0);
        w.reset();  // gone without closing, as when the process is killed
        open();
        QCOMPARE(w->FieldColor, clWindow);
        QCOMPARE(stored().at("FC").dword, 0xFF000005u);
    }

    void aWrongTypeIsNamedAndRepairedAtClose() {
        writeStore("\"FC\"=dword:0000ffff\n\"TC\"=\"black\"\n");
        open();
        QCOMPARE(dialogs.errorBoxes,
                 QStringList{QString::fromUtf8("Ungültiger Datentyp für 'TC'") /* no full stop after a quote */});
        QCOMPARE(w->FieldColor, 0x0000FFFFu);
        QCOMPARE(w->TextColor, clBlack);
        w->close();
        QCOMPARE(stored().at("TC").type, RegValue::Type::Dword);
    }

    void aFailingStoreAtCloseStillCloses() {
        open();
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        QFile plain(config + "/plain-file");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        qputenv("XDG_CONFIG_HOME", (config + "/plain-file").toUtf8());
        w->FieldColor = RGBColor(1, 2, 3);  // a change, to be stored
        w->close();
        qputenv("XDG_CONFIG_HOME", saved);
        QCOMPARE(dialogs.errorBoxes,
                 QStringList{QString::fromUtf8("Die Farben konnten nicht in %1/plain-file/trigolo/registry.reg "
                                               "gespeichert werden. Ein Teil des Pfades ist kein Ordner.")
                                 .arg(config)});
        QVERIFY(!w->isVisible());
    }

    void colorsDialogPreviewPickersAndResult() {
        open();
        w->FieldColor = RGBColor(10, 20, 30);
        struct Seen {
            QString preview;
            QColor base, text, pickedBase, pickedText;
        } seen;
        dialogs.colorAnswers = {QColor(255, 0, 0), std::nullopt};
        dialogs.answerDialog = [&](QDialog& d) -> ModalResult {
            auto& colors = static_cast<ColorDialog&>(d);
            colors.show();  // as the modal show does
            seen.preview = colors.TestMask()->FieldText();
            seen.base = colors.TestMask()->palette().color(QPalette::Base);
            seen.text = colors.TestMask()->palette().color(QPalette::Text);
            QTest::mouseClick(static_cast<QPushButton*>(colors.Control("Button2")), Qt::LeftButton);  // red
            QTest::mouseClick(static_cast<QPushButton*>(colors.Control("Button1")), Qt::LeftButton);  // cancelled
            seen.pickedBase = colors.TestMask()->palette().color(QPalette::Base);
            seen.pickedText = colors.TestMask()->palette().color(QPalette::Text);
            colors.hide();
            return ModalResult::Ok;
        };
        QTest::mouseClick(static_cast<QPushButton*>(w->Control("Button2")), Qt::LeftButton);
        QCOMPARE(seen.preview, QString("12.345678901"));
        QCOMPARE(seen.base, QColor(10, 20, 30));
        QCOMPARE(seen.text, QColor(0, 0, 0));
        QCOMPARE(seen.pickedBase, QColor(255, 0, 0));
        QCOMPARE(seen.pickedText, QColor(0, 0, 0));  // the cancelled picker changed nothing
        QCOMPARE(w->FieldColor, RGBColor(255, 0, 0));
        QCOMPARE(w->Edit(FieldNumbered(1))->palette().color(QPalette::Base), QColor(255, 0, 0));
        QVERIFY(stored().at("FC").dword != RGBColor(255, 0, 0));  // stored only at close

        // Cancel keeps the colours.
        dialogs.colorAnswers = {QColor(0, 255, 0)};
        dialogs.answerDialog = [&](QDialog& d) -> ModalResult {
            auto& colors = static_cast<ColorDialog&>(d);
            colors.onChooseBackground();
            return ModalResult::Cancel;
        };
        QTest::mouseClick(static_cast<QPushButton*>(w->Control("Button2")), Qt::LeftButton);
        QCOMPARE(w->FieldColor, RGBColor(255, 0, 0));
    }

    void colorsDialogKeys() {
        QtDialogService real;
        ColorDialog colors(real);
        colors.show();
        QVERIFY(QTest::qWaitForWindowExposed(&colors));
        QCOMPARE(colors.size(), QSize(313, 214));
        // Esc in the preview after a change first restores the text, then cancels.
        colors.TestMask()->setFocus();
        QTest::keyClicks(colors.TestMask(), "9");
        QTest::keyClick(colors.TestMask(), Qt::Key_Escape);
        QCOMPARE(colors.TestMask()->FieldText(), QString("12.345678901"));
        QVERIFY(colors.isVisible());
        QTest::keyClick(colors.TestMask(), Qt::Key_Escape);
        QVERIFY(!colors.isVisible());
        QCOMPARE(colors.result(), int(QDialog::Rejected));
        colors.show();
        colors.TestMask()->setFocus();
        QTest::keyClick(colors.TestMask(), Qt::Key_Return);
        QCOMPARE(colors.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(PictureColorsTest)
#include "picture_colors_test.moc"
