/*
 * Asks CUPS about one named queue: a snapshot of whether it accepts jobs and is stopped, then the
 * user's highest job number, which a caller reads before printing and compares afterwards to learn
 * whether a new job arrived.
 */
#include "FileImpression.h"

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace orvalis {

FileImpression FileImpression::lire(const QString &nom)
{
    FileImpression file;
    file.m_nom = nom;
    const QByteArray nom8 = nom.toUtf8();
    cups_dest_t *destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nom8.constData(), nullptr);
    if (!destination)
        return file;
    const char *accepte = cupsGetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
    const char *etat = cupsGetOption("printer-state", destination->num_options, destination->options);
    // A missing option counts as accepting; only the literal "false" refuses.
    file.m_accepte = !accepte || std::strcmp(accepte, "false") != 0;
    file.m_arretee = etat && std::atoi(etat) == IPP_PSTATE_STOPPED;
    cupsFreeDests(1, destination);
    return file;
}

int FileImpression::dernierTravail() const
{
    const QByteArray nom8 = m_nom.toUtf8();
    cups_job_t *travaux = nullptr;
    // The 1 keeps only the current user's jobs. Finished ones are listed too, so a job that ends
    // quickly still counts. An error gives -1: the loop is skipped and 0 comes back.
    const int nombre = cupsGetJobs2(CUPS_HTTP_DEFAULT, &travaux, nom8.constData(), 1, CUPS_WHICHJOBS_ALL);
    int dernier = 0;
    for (int k = 0; k < nombre; ++k)
        dernier = std::max(dernier, travaux[k].id);
    cupsFreeJobs(nombre, travaux);
    return dernier;
}

bool FileImpression::travailApres(int travail) const
{
    return dernierTravail() > travail;
}

QString FileImpression::derniereErreur()
{
    // Successful IPP statuses sort at or below this one and give an empty text.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return {};
    const char *texte = cupsLastErrorString();
    return texte ? QString::fromUtf8(texte) : u"erreur %1"_s.arg(int(cupsLastError()));
}

} // namespace orvalis
