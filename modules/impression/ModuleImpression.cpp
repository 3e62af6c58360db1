// The printing module: the program loads it at its first page (see
// ChargeurImpression), so that Qt PrintSupport and the print service's
// library, with the score of libraries they bring, are not loaded at start-up.
#include "ImprimantePage.h"
#include "InterfaceImpression.h"

#include <QObject>

namespace orvalis {

class ModuleImpression final : public QObject, public InterfaceImpression
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVALIS_IID_IMPRESSION)
    Q_INTERFACES(orvalis::InterfaceImpression)

public:
    bool imprimerSurImprimante(const Document &document, QString &raison) override
    {
        return orvalis::imprimerSurImprimante(document, raison);
    }

    bool ecrireDansPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison) override
    {
        return orvalis::ecrireDansPdf(document, chemin, remplacer, raison);
    }
};

} // namespace orvalis

#include "ModuleImpression.moc"
