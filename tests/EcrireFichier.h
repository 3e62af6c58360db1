#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

// Writes a test's fixture file, with its folder; a failure fails the test.
inline void ecrire(const QString &chemin, const QByteArray &contenu)
{
    QVERIFY(QDir().mkpath(QFileInfo(chemin).absolutePath()));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}
