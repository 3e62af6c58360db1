#include "VoixQt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvalis {

VoixQt::VoixQt(const QString &moteur, std::function<bool()> sortieSon)
    : m_nomMoteur(moteur.isEmpty() ? u"speechd"_s : moteur), m_sortieSon(std::move(sortieSon))
{
}

VoixQt::~VoixQt()
{
    // The engine, stopping as it goes, may still tell a state.
    QObject::disconnect(m_etats);
}

bool VoixQt::sortieSonPresente()
{
    QFile cartes(u"/proc/asound/cards"_s);
    if (cartes.open(QIODevice::ReadOnly) && !cartes.readAll().contains("no soundcards"))
        return true;
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !session.isEmpty()
        && (QFileInfo::exists(session + u"/pulse/native"_s) || QFileInfo::exists(session + u"/pipewire-0"_s));
}

void VoixQt::preparer()
{
    if (m_prepare)
        return;
    m_prepare = true;
    const QString debut = u"La lecture à voix haute n'est pas possible sur cet ordinateur : "_s;
    if (!QTextToSpeech::availableEngines().contains(m_nomMoteur)) {
        m_raison = debut + u"le module de synthèse vocale de Qt pour speech-dispatcher n'est pas installé "
                           "(paquet qt6-speech-speechd-plugin)."_s;
        return;
    }
    {
        // The engine takes its first voice in the default language: French,
        // whatever the session's.
        const QLocale langue;
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        m_moteur = std::make_unique<QTextToSpeech>(m_nomMoteur);
        QLocale::setDefault(langue);
    }
    if (m_moteur->state() == QTextToSpeech::Error) {
        if (m_moteur->errorReason() == QTextToSpeech::ErrorReason::Configuration)
            m_raison = debut + u"speech-dispatcher n'a aucune voix française (paquet speech-dispatcher-espeak-ng)."_s;
        else
            m_raison = debut + u"le service de synthèse vocale speech-dispatcher ne répond pas "
                               "(paquets speech-dispatcher et speech-dispatcher-espeak-ng)."_s;
        m_moteur.reset();
        return;
    }
    QLocale francais;
    bool trouve = false;
    for (const QLocale &l : m_moteur->availableLocales()) {
        if (l.language() != QLocale::French)
            continue;
        if (!trouve || l.territory() == QLocale::France)
            francais = l;
        trouve = true;
    }
    if (!trouve) {
        m_raison = debut + u"speech-dispatcher n'a aucune voix française (paquet speech-dispatcher-espeak-ng)."_s;
        m_moteur.reset();
        return;
    }
    m_moteur->setLocale(francais);
    if (m_sortieSon && !m_sortieSon()) {
        m_raison = debut + u"aucune sortie son (carte son ou serveur de son) n'a été trouvée."_s;
        m_moteur.reset();
        return;
    }
    // The engine tells its states from the speech service's own thread; they
    // come here through the window's event loop.
    m_etats = QObject::connect(m_moteur.get(), &QTextToSpeech::stateChanged, m_moteur.get(),
                               [this](QTextToSpeech::State etat) { etatChange(etat); });
}

QString VoixQt::indisponible()
{
    preparer();
    return m_raison;
}

void VoixQt::dire(const QString &texte)
{
    preparer();
    if (!m_moteur)
        return;
    // A new question, or F5 again, silences the text before and what was left of it.
    taire();
    m_morceaux = MorceauxADire(texte);
    direSuivant();
}

void VoixQt::taire()
{
    m_morceaux.vider();
    if (!m_moteur)
        return;
    // A piece handed over but not begun yet is cancelled too.
    if (m_morceau != Morceau::aucun || m_moteur->state() == QTextToSpeech::Speaking
        || m_moteur->state() == QTextToSpeech::Paused)
        m_moteur->stop();
    m_morceau = Morceau::aucun;
}

void VoixQt::direSuivant()
{
    if (!m_morceaux.reste())
        return;
    m_morceau = Morceau::envoye;
    m_moteur->say(m_morceaux.suivant());
}

void VoixQt::etatChange(QTextToSpeech::State etat)
{
    switch (etat) {
    case QTextToSpeech::Speaking:
        if (m_morceau == Morceau::envoye)
            m_morceau = Morceau::dit;
        break;
    case QTextToSpeech::Ready:
        // The end of the piece being said: the next one goes. Before the
        // piece has begun, it is the end of the one stopped for it.
        if (m_morceau == Morceau::dit) {
            m_morceau = Morceau::aucun;
            direSuivant();
        }
        break;
    case QTextToSpeech::Paused:
        break;
    case QTextToSpeech::Error:
        m_morceaux.vider();
        m_morceau = Morceau::aucun;
        break;
    }
}

} // namespace orvalis
