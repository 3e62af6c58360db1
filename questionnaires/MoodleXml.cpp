#include "MoodleXml.h"

#include "Encodage.h"
#include "Etat.h"
#include "TexteHtml.h"
#include "VerificationQuestionnaire.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// One text of a question as the file holds it, with its format attribute.
struct TexteMoodle
{
    QString format;
    QString texte;
    int fichiers = 0; // <file> elements: pictures embedded in the file
};

struct ReponseMoodle
{
    QString fraction;
    TexteMoodle texte;
};

struct QuestionMoodle
{
    QString type;
    QString nom;
    TexteMoodle enonce;
    QList<ReponseMoodle> reponses;
};

// Line breaks, with the blanks around them, become one blank; other runs of
// blanks stay as typed, which an export and import again keep.
QString texteSurUneLigne(const QString &texte)
{
    static const QRegularExpression coupure(u"[ \\t]*[\\r\\n\\x{2028}\\x{2029}][\\s]*"_s);
    QString ligne = texte;
    ligne.replace(coupure, u" "_s);
    return ligne.trimmed();
}

struct TexteNettoye
{
    QString texte;
    bool images = false;
};

// HTML and Moodle's own auto-format (HTML with line breaks) lose their
// markup; plain text and Markdown are kept as typed.
TexteNettoye nettoyer(const TexteMoodle &t)
{
    const QString format = t.format.trimmed().toLower();
    if (format == u"plain_text" || format == u"markdown")
        return {texteSurUneLigne(t.texte), t.fichiers > 0};
    const TexteSansHtml sansHtml = texteDeHtml(t.texte);
    return {sansHtml.texte, sansHtml.imagesOtees || t.fichiers > 0};
}

// The fraction of the mark, in percent; what cannot be read counts as 0.
double lireFraction(const QString &fraction)
{
    bool ok = false;
    const double valeur = fraction.trimmed().toDouble(&ok);
    return ok && std::isfinite(valeur) ? valeur : 0.0;
}

// Why a question of a kind the pupil's questionnaire cannot hold stays out.
QString raisonType(const QString &type)
{
    if (type == u"shortanswer")
        return u"question à réponse courte : non importée"_s;
    if (type == u"numerical")
        return u"question numérique : non importée"_s;
    if (type == u"matching" || type == u"match")
        return u"question d'appariement : non importée"_s;
    if (type == u"essay")
        return u"question de composition (réponse rédigée) : non importée"_s;
    if (type == u"description")
        return u"description sans question : non importée"_s;
    if (type == u"cloze" || type == u"multianswer")
        return u"question à réponses intégrées (cloze) : non importée"_s;
    if (type.isEmpty())
        return u"question sans type : non importée"_s;
    return u"type « %1 » : non importé"_s.arg(type);
}

// The element's text and the pictures beside it (<text>, <file>), anything
// else inside skipped. Returns false when the reader stopped on a fault.
bool lireTexte(QXmlStreamReader &xml, TexteMoodle &t)
{
    t.format = xml.attributes().value("format"_L1).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"text")
            t.texte += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else {
            if (xml.name() == u"file")
                ++t.fichiers;
            xml.skipCurrentElement();
        }
    }
    return !xml.hasError();
}

bool lireReponse(QXmlStreamReader &xml, ReponseMoodle &r)
{
    r.fraction = xml.attributes().value("fraction"_L1).toString();
    r.texte.format = xml.attributes().value("format"_L1).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"text")
            r.texte.texte += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else {
            if (xml.name() == u"file")
                ++r.texte.fichiers;
            xml.skipCurrentElement(); // feedback, tolerance...
        }
    }
    return !xml.hasError();
}

bool lireQuestion(QXmlStreamReader &xml, QuestionMoodle &q)
{
    q.type = xml.attributes().value("type"_L1).toString().trimmed().toLower();
    while (xml.readNextStartElement()) {
        if (xml.name() == u"name") {
            TexteMoodle nom;
            if (!lireTexte(xml, nom))
                return false;
            q.nom = texteSurUneLigne(nom.texte);
        } else if (xml.name() == u"questiontext") {
            if (!lireTexte(xml, q.enonce))
                return false;
        } else if (xml.name() == u"answer") {
            ReponseMoodle r;
            if (!lireReponse(xml, r))
                return false;
            q.reponses.append(r);
        } else {
            xml.skipCurrentElement();
        }
    }
    return !xml.hasError();
}

// Turns one question of the file into the pupil's question, or says why not.
class Conversion
{
public:
    Conversion(Importation &importation, const QuestionMoodle &q, const QString &ou)
        : m_importation(importation), m_question(q), m_ou(ou)
    {
    }

    void faire()
    {
        if (m_question.type == u"multichoice")
            choixMultiple();
        else if (m_question.type == u"truefalse")
            vraiFaux();
        else
            signaler(raisonType(m_question.type));
    }

private:
    void signaler(const QString &raison) { m_importation.rapport.append({m_ou, raison}); }

    QString enonce()
    {
        const TexteNettoye t = nettoyer(m_question.enonce);
        m_images = m_images || t.images;
        return t.texte;
    }

    void choixMultiple()
    {
        QList<ReponseAChoix> reponses;
        for (const ReponseMoodle &r : m_question.reponses) {
            const TexteNettoye t = nettoyer(r.texte);
            m_images = m_images || t.images;
            reponses.append({t.texte, lireFraction(r.fraction)});
        }
        QuestionImportee importee = importerChoix(enonce(), reponses);
        if (importee.question)
            garder(*importee.question);
        for (const QString &remarque : importee.remarques)
            signaler(remarque);
    }

    // Moodle names the two answers "true" and "false"; the one at 100 % is right.
    void vraiFaux()
    {
        int vraiJuste = 0;
        int fauxJuste = 0;
        for (const ReponseMoodle &r : m_question.reponses) {
            if (!entierementJuste(lireFraction(r.fraction)))
                continue;
            const QString mot = nettoyer(r.texte).texte.toLower();
            if (mot == u"true" || mot == u"vrai")
                ++vraiJuste;
            else if (mot == u"false" || mot == u"faux")
                ++fauxJuste;
        }
        if (vraiJuste + fauxJuste != 1) {
            signaler(u"question vrai-faux sans une bonne réponse claire : non importée"_s);
            return;
        }
        garder(questionVraiFaux(enonce(), vraiJuste == 1));
    }

    void garder(const QuestionLue &lue)
    {
        m_importation.questions.append(lue);
        m_importation.origines.append(m_ou);
        if (m_images)
            signaler(remarqueImagesOtees);
    }

    Importation &m_importation;
    const QuestionMoodle &m_question;
    QString m_ou;
    bool m_images = false;
};

// The reader's fault in French, for the teacher who will open the file.
QString descriptionErreur(const QXmlStreamReader &xml)
{
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return u"il s'arrête avant la fin"_s;
    const QString anglais = xml.errorString();
    struct Traduction
    {
        QLatin1StringView debut;
        QString francais;
    };
    static const Traduction traductions[] = {
        {"Opening and ending tag mismatch"_L1, u"une balise fermante ne correspond pas à la balise ouverte"_s},
        {"Extra content at end of document"_L1, u"du contenu suit la fin du document"_s},
        {"Entity '"_L1, u"une entité que XML ne connaît pas"_s},
        {"Expected '#' or '[a-zA-Z]'"_L1, u"une esperluette seule, qui s'écrit &amp;"_s},
        {"Invalid entity"_L1, u"une entité invalide"_s},
        {"Unexpected '"_L1, u"un caractère inattendu"_s},
        {"Expected '"_L1, u"un caractère inattendu"_s},
        {"Invalid XML character"_L1, u"un caractère interdit en XML"_s},
        {"Encountered incorrectly encoded content"_L1, u"un texte mal encodé"_s},
        {"Attribute '"_L1, u"un attribut répété"_s},
        {"Start tag expected"_L1, u"aucun élément"_s},
        {"Invalid document"_L1, u"un document invalide"_s},
    };
    for (const Traduction &t : traductions)
        if (anglais.startsWith(t.debut))
            return t.francais;
    return u"une balise ou un caractère inattendu"_s;
}

// The bytes without a UTF-8 sequence that the end of the file cuts short: a
// file cut in the middle of a character is still UTF-8 up to its fault.
QByteArrayView sansSequenceCoupee(QByteArrayView octets)
{
    for (qsizetype recul = 1; recul <= 3 && recul <= octets.size(); ++recul) {
        const auto octet = static_cast<unsigned char>(octets[octets.size() - recul]);
        if (octet < 0x80)
            break;
        if (octet >= 0xC0) {
            const qsizetype longueur = octet >= 0xF0 ? 4 : octet >= 0xE0 ? 3 : 2;
            return longueur > recul ? octets.first(octets.size() - recul) : octets;
        }
    }
    return octets;
}

// What the XML reader is given: the file's bytes, with blanks before the
// declaration taken away (XML wants it first; a teacher's editor may have
// left a blank line), and how many lines went with them.
struct OctetsXml
{
    QByteArray octets;
    int lignesOtees = 0;
};

// QXmlStreamReader follows the encoding the file declares, UTF-8 when none.
// A file that declares none or UTF-8 but was saved in Windows-1252 is read
// as the program reads every classroom file.
OctetsXml octetsPourLecteur(const QByteArray &fichier)
{
    OctetsXml xml{fichier, 0};
    QByteArrayView debut(fichier);
    if (debut.startsWith("\xEF\xBB\xBF"))
        debut = debut.sliced(3);
    qsizetype blancs = 0;
    while (blancs < debut.size() && (debut[blancs] == ' ' || debut[blancs] == '\t' || debut[blancs] == '\r' || debut[blancs] == '\n'))
        ++blancs;
    if (blancs > 0 && debut.sliced(blancs).startsWith("<?xml")) {
        xml.lignesOtees = int(debut.first(blancs).count('\n'));
        if (xml.lignesOtees == 0)
            xml.lignesOtees = int(debut.first(blancs).count('\r'));
        xml.octets = debut.sliced(blancs).toByteArray();
    }

    static const QRegularExpression declaration(u"^<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']*)[\"']"_s);
    const QByteArrayView tete = QByteArrayView(xml.octets).first(std::min<qsizetype>(xml.octets.size(), 200));
    const QRegularExpressionMatch m = declaration.match(QString::fromLatin1(tete));
    if (m.hasMatch() && m.captured(1).compare(u"utf-8", Qt::CaseInsensitive) != 0)
        return xml;
    if (decoderTexte(sansSequenceCoupee(xml.octets).toByteArray()).encodage == Encodage::Windows1252)
        xml.octets = decoderTexte(xml.octets).texte.toUtf8();
    return xml;
}

bool ecritEnXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The first character of the questions that XML 1.0 cannot hold, even as a
// reference (U+0001, a lone surrogate), with its question from 1.
std::optional<std::pair<int, char32_t>> premierCaractereInterdit(const QList<QuestionLue> &questions)
{
    for (qsizetype q = 0; q < questions.size(); ++q) {
        QList<QString> textes = questions[q].reponses;
        textes.prepend(questions[q].texte);
        for (const QString &texte : textes)
            for (const char32_t c : texte.toUcs4())
                if (!ecritEnXml(c))
                    return std::pair{int(q + 1), c};
    }
    return std::nullopt;
}

// <element format="plain_text"><text>...</text></element>. Plain text shows
// "<" and "&" in Moodle as they are typed, and keeps runs of blanks, where
// HTML would need its own escaping on top of XML's.
void ecrireTexte(QXmlStreamWriter &xml, const QString &element, const QString &texte)
{
    xml.writeStartElement(element);
    xml.writeAttribute(u"format"_s, u"plain_text"_s);
    xml.writeTextElement(u"text"_s, texte);
    xml.writeEndElement();
}

void ecrireQuestion(QXmlStreamWriter &xml, const QuestionLue &q, int numero)
{
    xml.writeStartElement(u"question"_s);
    xml.writeAttribute(u"type"_s, u"multichoice"_s);
    xml.writeStartElement(u"name"_s);
    xml.writeTextElement(u"text"_s, u"Q%1"_s.arg(numero));
    xml.writeEndElement();
    ecrireTexte(xml, u"questiontext"_s, q.texte);
    ecrireTexte(xml, u"generalfeedback"_s, QString());
    xml.writeTextElement(u"defaultgrade"_s, u"1"_s);
    xml.writeTextElement(u"penalty"_s, u"0.3333333"_s);
    xml.writeTextElement(u"hidden"_s, u"0"_s);
    xml.writeTextElement(u"idnumber"_s, QString());
    xml.writeTextElement(u"single"_s, u"true"_s);
    // The pupil answers by number: the answers keep their order and numbers.
    xml.writeTextElement(u"shuffleanswers"_s, u"0"_s);
    xml.writeTextElement(u"answernumbering"_s, u"123"_s);
    ecrireTexte(xml, u"correctfeedback"_s, QString());
    ecrireTexte(xml, u"partiallycorrectfeedback"_s, QString());
    ecrireTexte(xml, u"incorrectfeedback"_s, QString());
    for (qsizetype r = 0; r < q.reponses.size(); ++r) {
        xml.writeStartElement(u"answer"_s);
        xml.writeAttribute(u"fraction"_s, double(r + 1) == q.bonne ? u"100"_s : u"0"_s);
        xml.writeAttribute(u"format"_s, u"plain_text"_s);
        xml.writeTextElement(u"text"_s, q.reponses[r]);
        ecrireTexte(xml, u"feedback"_s, QString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// What XML cannot hold; the editor's checks have said the rest.
QString refusXml(const QList<QuestionLue> &questions)
{
    if (const auto interdit = premierCaractereInterdit(questions))
        return u"Question %1 : le caractère U+%2 ne peut pas s'écrire en XML."_s.arg(interdit->first).arg(
            QString::number(uint(interdit->second), 16).toUpper().rightJustified(4, u'0'));
    return {};
}

} // namespace

Importation lireMoodleXml(const QByteArray &octets)
{
    Importation importation;
    importation.format = FormatImporte::MoodleXml;
    const OctetsXml lus = octetsPourLecteur(octets);
    QXmlStreamReader xml(lus.octets);
    int position = 0;
    if (xml.readNextStartElement()) {
        if (xml.name() != u"quiz") {
            importation.rapport.append(
                {u"ligne %1"_s.arg(xml.lineNumber() + lus.lignesOtees),
                 u"le fichier XML n'est pas un questionnaire Moodle (élément <quiz> attendu, trouvé <%1>)"_s.arg(xml.name())});
            return importation;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != u"question") {
                xml.skipCurrentElement();
                continue;
            }
            QuestionMoodle q;
            if (!lireQuestion(xml, q))
                break; // a question cut short by the fault stays out
            if (q.type == u"category")
                continue;
            ++position;
            const QString ou = q.nom.isEmpty() ? u"question %1"_s.arg(position) : u"question « %1 »"_s.arg(q.nom);
            Conversion(importation, q, ou).faire();
        }
    }
    if (xml.hasError())
        importation.rapport.append({u"ligne %1"_s.arg(std::max<qint64>(1, xml.lineNumber() + lus.lignesOtees)),
                                    u"le fichier XML est mal formé (%1)"_s.arg(descriptionErreur(xml))});
    return importation;
}

std::optional<QByteArray> ecrireMoodleXml(const QList<QuestionLue> &questions, QString &raison)
{
    raison = refusEnregistrement(questions);
    if (raison.isEmpty())
        raison = refusXml(questions);
    if (!raison.isEmpty())
        return std::nullopt;

    QByteArray octets;
    QXmlStreamWriter xml(&octets);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(u"quiz"_s);
    for (qsizetype q = 0; q < questions.size(); ++q)
        ecrireQuestion(xml, questions[q], int(q + 1));
    xml.writeEndElement();
    xml.writeEndDocument();
    return octets;
}

} // namespace orvalis
