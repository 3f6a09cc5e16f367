// Trigolo: solves a right-angled triangle from two known values.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/application.h"
#include "ui/dialog_service.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trigolo");
    // Standard dialogs speak German, as the program's own messages do.
    QTranslator qtGerman;
    if (qtGerman.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);

    trigolo::QtDialogService dialogs;
    trigolo::Application application(dialogs);
    application.CreateForms();
    return application.Run();
}
