#include "Controles.h"

#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace orvalis {

QWidget *Controles::controle(Controle controle) const
{
    switch (controle) {
    case Controle::Drive1: return Drive1;
    case Controle::Text1: return Text1;
    case Controle::File1: return File1;
    case Controle::Dir1: return Dir1;
    case Controle::fin: return fin;
    case Controle::Question: return Question;
    case Controle::Picture1: return Picture1;
    case Controle::Picture2: return Picture2;
    }
    Q_UNREACHABLE();
}

} // namespace orvalis
