#include "Horloge.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace orvalis {

Horloge::Horloge(QObject *parent, Source maintenant)
    : QObject(parent),
      m_minuterie(new QTimer(this)),
      m_maintenant(maintenant ? std::move(maintenant) : Source(&QDateTime::currentMSecsSinceEpoch))
{
    m_minuterie->setObjectName(u"Timer1"_s);
    m_minuterie->setInterval(100);
    // Re-armed for the start of each second: a coarse timer could wake just before it.
    m_minuterie->setTimerType(Qt::PreciseTimer);
    connect(m_minuterie, &QTimer::timeout, this, &Horloge::tiquer);
}

Horloge::~Horloge() = default;

void Horloge::demarrer()
{
    m_minuterie->start();
    // Every change the title clock shows follows the user's keys or mouse.
    QCoreApplication::instance()->installEventFilter(this);
}

void Horloge::rearmer()
{
    const qint64 dansLaSeconde = m_maintenant() % 1000;
    const int apresLeTic = m_phase + laisserPasser;
    const int apres = m_phase >= 0 && apresLeTic > apresLaSeconde && apresLeTic <= auPlusTard ? apresLeTic : apresLaSeconde;
    m_minuterie->start(int(1000 - dansLaSeconde) + apres);
}

void Horloge::tiquer()
{
    const qint64 maintenant = m_maintenant();
    m_seconde = maintenant / 1000;
    m_phase = int(maintenant % 1000);
    emit tic();
}

bool Horloge::eventFilter(QObject *objet, QEvent *evenement)
{
    switch (evenement->type()) {
    // A key or a click may change the name, the file or the title itself.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const int reste = m_minuterie->remainingTime();
        if (reste < 0 || reste > apresUnGeste)
            m_minuterie->start(apresUnGeste);
        break;
    }
    // Before the event is delivered, so that the title goes to the X server
    // with what that timer draws, and the echoes come back with its answers.
    case QEvent::Timer:
        if (objet != m_minuterie && m_seconde >= 0 && m_maintenant() / 1000 != m_seconde)
            tiquer();
        break;
    default:
        break;
    }
    return QObject::eventFilter(objet, evenement);
}

} // namespace orvalis
