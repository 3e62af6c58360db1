#pragma once

#include <QString>

#include <optional>

namespace orvalis {

// A print queue as the print service itself sees it, read with libcups: Qt
// sends a page to a queue that refuses it without a word.
class FileImpression
{
public:
    // The queue's state now; a queue the service does not know reads as
    // accepting and running, so that nothing is refused on a guess.
    static FileImpression lire(const QString &nom);

    bool accepteLesTravaux() const { return m_accepte; }
    bool arretee() const { return m_arretee; }

    // The number of this user's newest job on the queue, whatever its state
    // (0 when there is none).
    int dernierTravail() const;
    // Whether this user has a job on the queue newer than `travail`.
    bool travailApres(int travail) const;

    // The error of the last request made to the print service in this thread
    // (Qt's own included), or "" when it succeeded.
    static QString derniereErreur();

private:
    QString m_nom;
    bool m_accepte = true;
    bool m_arretee = false;
};

} // namespace orvalis
