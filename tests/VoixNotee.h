#pragma once

#include "Voix.h"

#include <QString>
#include <QStringList>

namespace orvalis {

// A voice that notes what it was asked to say, and "(silence)" each time it
// was stopped; with a reason, it says why it cannot speak, as a real voice
// without an engine does.
class VoixNotee : public Voix
{
public:
    explicit VoixNotee(QStringList &dits, QString raison = {}) : m_dits(dits), m_raison(std::move(raison)) {}
    QString indisponible() override { return m_raison; }
    void dire(const QString &texte) override { m_dits << texte; }
    void taire() override
    {
        using namespace Qt::StringLiterals;
        m_dits << u"(silence)"_s;
    }

private:
    QStringList &m_dits;
    QString m_raison;
};

} // namespace orvalis
