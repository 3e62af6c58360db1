#pragma once

#include "Voix.h"

#include <functional>
#include <memory>

class QTextToSpeech;

namespace orvalis {

// The voice of Qt TextToSpeech through speech-dispatcher, in French. The
// engine is started at the first question about it, not with the program.
class VoixQt : public Voix
{
public:
    // `sortieSon` tells whether the machine has somewhere to send sound.
    explicit VoixQt(const QString &moteur = QString(), std::function<bool()> sortieSon = sortieSonPresente);
    ~VoixQt() override;

    QString indisponible() override;
    void dire(const QString &texte) override;
    void taire() override;

    // null until the engine is started or when it cannot be.
    QTextToSpeech *moteur() const { return m_moteur.get(); }

    // A sound card, or a sound server of the session.
    static bool sortieSonPresente();

private:
    void preparer();

    QString m_nomMoteur;
    std::function<bool()> m_sortieSon;
    std::unique_ptr<QTextToSpeech> m_moteur;
    bool m_prepare = false;
    QString m_raison;
};

} // namespace orvalis
