// The floor of start-up: a Qt 6 program that shows a QInputDialog and
// nothing else, titled as the program's name dialog so that one watcher
// times both the same way, and in French as the program's is.
#include <QApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTranslator traductionQt;
    if (traductionQt.load(u"qtbase_fr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);
    QInputDialog::getText(nullptr, u"Orvalis 3.0"_s, u"Tapez votre nom:"_s);
    return 0;
}
