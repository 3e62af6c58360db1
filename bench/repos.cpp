// The floor of the idle cost: a window with a focused text box holding a
// text (its cursor blinks) and a title that changes once a second, when the
// second changes, as the program's clock does.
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
    QTimer horloge;
    horloge.setTimerType(Qt::PreciseTimer);
    horloge.setSingleShot(true);
    auto titre = [&] {
        fenetre.setWindowTitle(u"Repos: court.txt       %1 s          Utilisateur: Julie"_s.arg(
            QDateTime::currentSecsSinceEpoch() - debut));
        horloge.start(int(1000 - QDateTime::currentMSecsSinceEpoch() % 1000) + 2);
    };
    QObject::connect(&horloge, &QTimer::timeout, &fenetre, titre);
    titre();
    fenetre.show();
    fenetre.activateWindow();
    boite->setFocus();
    return application.exec();
}
