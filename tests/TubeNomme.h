#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace orvalis {

// A named pipe that nobody writes to, and a watchdog for what must not wait
// on it: the work runs in a thread of its own, and when it has not come back
// long after it should, the pipe is opened and closed at the other end so
// that the thread ends and the test can fail instead of hanging.
class TubeNomme
{
public:
    // Makes the pipe at `chemin`; ok() says whether it could.
    explicit TubeNomme(const QString &chemin) : m_chemin(chemin)
    {
        m_ok = ::mkfifo(QFile::encodeName(chemin).constData(), 0644) == 0;
    }

    bool ok() const { return m_ok; }
    QString chemin() const { return m_chemin; }

    // Whether `travail` came back by itself.
    bool revientSansAttendre(std::function<void()> travail) const
    {
        std::unique_ptr<QThread> fil(QThread::create(std::move(travail)));
        fil->start();
        if (fil->wait(QDeadlineTimer(20'000)))
            return true;
        // Free the reader: a writer that opens and closes gives it an end of file.
        while (!fil->wait(QDeadlineTimer(100))) {
            const int ecrivain = ::open(QFile::encodeName(m_chemin).constData(), O_WRONLY | O_NONBLOCK);
            if (ecrivain >= 0)
                ::close(ecrivain);
        }
        return false;
    }

private:
    QString m_chemin;
    bool m_ok = false;
};

} // namespace orvalis
