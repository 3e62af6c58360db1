// The floor of the idle cost: the least a Qt program showing what a pupil
// sees while reading can do. A window with a focused text box holding the
// text (its cursor blinks) and a title that changes once a second.
// The title's timer is Qt's default coarse one: within a few seconds Qt
// draws it onto the half-second grid where it keeps the cursor's blink, and
// each title change then comes in a wakeup the blink makes anyway. (A precise
// timer at each second, as the floor once had, wakes the program on its own
// and doubles the count: that floor hid what it was there to show.)
// Usage: orvalis_bench_repos TEXT_FILE (Windows-1252)
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTimer>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;
    QFile fichier(arguments.at(1));
    if (!fichier.open(QIODevice::ReadOnly))
        return 2;
    QString texte = QStringDecoder("windows-1252").decode(fichier.readAll());
    texte.replace(u"\r\n"_s, u"\n"_s);

    QMainWindow fenetre;
    auto *boite = new QPlainTextEdit(&fenetre);
    boite->setPlainText(texte);
    fenetre.setCentralWidget(boite);
    fenetre.resize(794, 580);
    const qint64 debut = QDateTime::currentSecsSinceEpoch();
    auto titre = [&] {
        fenetre.setWindowTitle(u"Repos: court.txt       %1 s          Utilisateur: Julie"_s.arg(
            QDateTime::currentSecsSinceEpoch() - debut));
    };
    QTimer horloge;
    QObject::connect(&horloge, &QTimer::timeout, &fenetre, titre);
    titre();
    // From the next second on, once a second.
    QTimer::singleShot(int(1000 - QDateTime::currentMSecsSinceEpoch() % 1000), Qt::PreciseTimer, &fenetre, [&] {
        titre();
        horloge.start(1000);
    });
    fenetre.show();
    fenetre.activateWindow(); // without a window manager the window takes the keyboard itself
    boite->setFocus();
    return application.exec();
}
