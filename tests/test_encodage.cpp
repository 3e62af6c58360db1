/*
 * Checks that text read from bytes can be saved back to the same bytes, that a text its encoding
 * cannot hold is refused with the place of the culprit, and that line ends are brought to LF.
 * Bytes go through decoderTexte(), and the text and encoding it finds go straight on to
 * encoderTexte(). The rows fix the choice of encoding: valid UTF-8 beyond ASCII is read as UTF-8,
 * a leading mark belongs to the encoding and not to the text, and the rest falls back to
 * Windows-1252. The tests share no state, so their order does not matter.
 */
#include "Encodage.h"

#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// As a name, an encoding shows up readably in a failed comparison. There is no default label, so a
// compiler that checks switches can point at an enumerator missing here; its name would be empty
// and match no row.
QString nom(Encodage encodage)
{
    switch (encodage) {
    case Encodage::Windows1252:
        return u"Windows-1252"_s;
    case Encodage::Utf8:
        return u"UTF-8"_s;
    case Encodage::Utf8AvecBom:
        return u"UTF-8 avec BOM"_s;
    }
    return {};
}

// Byte i sits at index i, which lets a test look up the character of byte 0x80 at position 0x80 of
// the decoded text.
QByteArray tousLesOctets()
{
    QByteArray octets;
    for (int i = 0; i < 256; ++i)
        octets.append(static_cast<char>(i));
    return octets;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
// Rename one without the other and QFETCH no longer finds its columns.
class TestEncodage : public QObject
{
    Q_OBJECT

private slots:
    void decodeEtReecrit_data();
    void decodeEtReecrit();
    void tousLesOctetsWindows1252();
    void encode_data();
    void encode();
    void intraduisible_data();
    void intraduisible();
    void finsDeLigne_data();
    void finsDeLigne();
};

// Each row: the file's bytes, the text read and its encoding; saving the text
// in that encoding must give the same bytes back.
void TestEncodage::decodeEtReecrit_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("encodage");

    // The literal is split after \xE9 because a hexadecimal escape takes in as many hex digits as
    // follow, and the c of "cole" is one.
    QTest::addRow("Windows-1252 French text")
        << QByteArray("\xC9l\xE8ve \xE0 l'\xE9" "cole : gar\xE7on, c\x9Cur, 5 \x80\r\n")
        << u"Élève à l'école : garçon, cœur, 5 €\r\n"_s << u"Windows-1252"_s;
    QTest::addRow("0x81 and 0x8D kept as control characters")
        << QByteArray("a\x81" "b\x8D" "c\x8F\x90\x9D") << u"a\u0081b\u008Dc\u008F\u0090\u009D"_s
        << u"Windows-1252"_s;
    QTest::addRow("UTF-8 with accents") << QByteArray("\xC3\xA9l\xC3\xA8ve \xC5\x93uf \xE2\x82\xAC\n")
                                        << u"élève œuf €\n"_s << u"UTF-8"_s;
    QTest::addRow("UTF-8 with a four-byte character")
        << QByteArray("loup \xF0\x9F\x90\xBA") << u"loup 🐺"_s << u"UTF-8"_s;
    QTest::addRow("byte order mark removed from the text")
        << QByteArray("\xEF\xBB\xBFO\xC3\xB9 vit le loup ?") << u"Où vit le loup ?"_s << u"UTF-8 avec BOM"_s;
    // Without the mark these bytes would be plain ASCII and come out as Windows-1252, so here the
    // mark alone decides.
    QTest::addRow("byte order mark before plain ASCII") << QByteArray("\xEF\xBB\xBF" "2\r\n") << u"2\r\n"_s
                                                        << u"UTF-8 avec BOM"_s;
    QTest::addRow("byte order mark alone") << QByteArray("\xEF\xBB\xBF") << QString() << u"UTF-8 avec BOM"_s;
    QTest::addRow("pure ASCII is Windows-1252") << QByteArray("2\r\nOu ?\r\n") << u"2\r\nOu ?\r\n"_s
                                                << u"Windows-1252"_s;
    QTest::addRow("empty file") << QByteArray() << QString() << u"Windows-1252"_s;
    QTest::addRow("lone 0xE9 is not UTF-8") << QByteArray("caf\xE9") << u"café"_s << u"Windows-1252"_s;
    // One bad byte settles the whole file: the valid pair C3 A9 is then read as the two characters
    // Ã and ©, not as é.
    QTest::addRow("valid UTF-8 then a lone 0xE9")
        << QByteArray("\xC3\xA9t\xE9") << u"Ã©té"_s << u"Windows-1252"_s;
    QTest::addRow("sequence cut short at the end") << QByteArray("caf\xC3") << u"cafÃ"_s << u"Windows-1252"_s;
    // C0 AF would spell "/" (0x2F) in two bytes where one is enough, which UTF-8 forbids.
    QTest::addRow("overlong encoding") << QByteArray("\xC0\xAF") << u"À¯"_s << u"Windows-1252"_s;
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow
    // either.
    QTest::addRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << u"í\u00A0€"_s << u"Windows-1252"_s;
    // A mark does not force UTF-8. When what follows is invalid, its three bytes stay in the text
    // as ï»¿, so saving still returns them.
    QTest::addRow("byte order mark then invalid UTF-8")
        << QByteArray("\xEF\xBB\xBF" "caf\xE9") << u"ï»¿café"_s << u"Windows-1252"_s;
    // The length 3 is given because QByteArray would otherwise stop at the NUL.
    QTest::addRow("NUL bytes kept") << QByteArray("a\0b", 3) << u"a\0b"_s << u"Windows-1252"_s;
}

void TestEncodage::decodeEtReecrit()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, texte);
    QFETCH(QString, encodage);

    const TexteDecode lu = decoderTexte(octets);
    QCOMPARE(lu.texte, texte);
    QCOMPARE(nom(lu.encodage), encodage);

    // The encoding passed on is the detected one, so a wrong guess cannot hide behind the row's
    // expected value.
    const TexteEncode ecrit = encoderTexte(lu.texte, lu.encodage);
    QVERIFY(ecrit.ok);
    QCOMPARE(ecrit.octets, octets);
}

// Byte 0x80 follows 0x7F here with no lead byte before it, so the sequence is not UTF-8 and the
// fallback is taken.
void TestEncodage::tousLesOctetsWindows1252()
{
    const TexteDecode lu = decoderTexte(tousLesOctets());
    QCOMPARE(nom(lu.encodage), u"Windows-1252"_s);
    QCOMPARE(lu.texte.size(), 256);
    QCOMPARE(lu.texte.at(0x80), QChar(0x20AC));
    QCOMPARE(lu.texte.at(0x81), QChar(0x0081));
    QCOMPARE(lu.texte.at(0x9C), QChar(0x0153));
    QCOMPARE(lu.texte, QStringDecoder("windows-1252").decode(tousLesOctets())); // ICU's own mapping

    const TexteEncode ecrit = encoderTexte(lu.texte, Encodage::Windows1252);
    QVERIFY(ecrit.ok);
    QCOMPARE(ecrit.octets, tousLesOctets());
}

void TestEncodage::encode_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("encodage");
    QTest::addColumn<QByteArray>("octets");

    QTest::addRow("Windows-1252 euro and oe") << u"€ œ é\r\n"_s << int(Encodage::Windows1252)
                                              << QByteArray("\x80 \x9C \xE9\r\n");
    QTest::addRow("UTF-8 without a mark") << u"é"_s << int(Encodage::Utf8) << QByteArray("\xC3\xA9");
    QTest::addRow("UTF-8 mark written first") << u"é"_s << int(Encodage::Utf8AvecBom)
                                              << QByteArray("\xEF\xBB\xBF\xC3\xA9");
    QTest::addRow("empty text keeps its mark") << QString() << int(Encodage::Utf8AvecBom)
                                               << QByteArray("\xEF\xBB\xBF");
    // The encoder leaves LF, CR LF and CR alone; bringing them to LF is a separate step, tested in
    // finsDeLigne().
    QTest::addRow("line ends written as they are") << u"a\nb\r\nc\r"_s << int(Encodage::Windows1252)
                                                   << QByteArray("a\nb\r\nc\r");
}

void TestEncodage::encode()
{
    QFETCH(QString, texte);
    QFETCH(int, encodage);
    QFETCH(QByteArray, octets);

    const TexteEncode ecrit = encoderTexte(texte, static_cast<Encodage>(encodage));
    QVERIFY(ecrit.ok);
    QCOMPARE(ecrit.octets, octets);
}

void TestEncodage::intraduisible_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("encodage");
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<int>("ligne");

    QTest::addRow("emoji in a Windows-1252 text, whole pair reported")
        << u"2\nOù vit le loup ? 🐺\n"_s << int(Encodage::Windows1252) << u"🐺"_s << 2;
    QTest::addRow("ŝ on the third line") << u"a\r\nb\nsŝ ŵ"_s << int(Encodage::Windows1252) << u"ŝ"_s << 3;
    QTest::addRow("the first of two is reported") << u"ŵ\nŝ"_s << int(Encodage::Windows1252) << u"ŵ"_s << 1;
    QTest::addRow("emoji astride a block of 4096") << u"a"_s.repeated(4095) + u"\n🐺"_s.repeated(2)
                                                   << int(Encodage::Windows1252) << u"🐺"_s << 2;
    QTest::addRow("far into a long text") << u"é\n"_s.repeated(20000) + u"ŝ"_s << int(Encodage::Windows1252)
                                          << u"ŝ"_s << 20001;
    QTest::addRow("lone surrogate in UTF-8") << u"ab\n"_s + QChar(0xD83D) + u"c"_s << int(Encodage::Utf8)
                                             << QString(QChar(0xD83D)) << 2;
    QTest::addRow("lone low surrogate with a mark") << QString(QChar(0xDC00)) << int(Encodage::Utf8AvecBom)
                                                    << QString(QChar(0xDC00)) << 1;
}

void TestEncodage::intraduisible()
{
    QFETCH(QString, texte);
    QFETCH(int, encodage);
    QFETCH(QString, caractere);
    QFETCH(int, ligne);

    const TexteEncode ecrit = encoderTexte(texte, static_cast<Encodage>(encodage));
    QVERIFY(!ecrit.ok);
    QCOMPARE(ecrit.caractere, caractere);
    QCOMPARE(ecrit.ligne, ligne);
}

void TestEncodage::finsDeLigne_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("normalise");

    QTest::addRow("CR LF") << u"a\r\nb\r\n"_s << u"a\nb\n"_s;
    QTest::addRow("lone CR") << u"a\rb\r"_s << u"a\nb\n"_s;
    QTest::addRow("lone LF unchanged") << u"a\nb"_s << u"a\nb"_s;
    // Only CR followed by LF makes a pair; in the other order each one ends a line.
    QTest::addRow("LF CR is two line ends") << u"a\n\rb"_s << u"a\n\nb"_s;
    QTest::addRow("CR CR LF is two line ends") << u"\r\r\n"_s << u"\n\n"_s;
    QTest::addRow("no line end") << u"Où ?"_s << u"Où ?"_s;
    QTest::addRow("empty") << QString() << QString();
    QTest::addRow("CR LF first and lone CR last") << u"\r\na\r"_s << u"\na\n"_s;
    // Read from the left: CR, CR LF, LF, CR, which makes four line ends.
    QTest::addRow("line ends only") << u"\r\r\n\n\r"_s << u"\n\n\n\n"_s;
    QTest::addRow("many lines") << u"Le loup,\r\n"_s.repeated(5000) + u"fin\r"_s
                                << u"Le loup,\n"_s.repeated(5000) + u"fin\n"_s;
}

void TestEncodage::finsDeLigne()
{
    QFETCH(QString, texte);
    QFETCH(QString, normalise);

    const QString avant = texte;
    QCOMPARE(normaliserFinsDeLigne(texte), normalise);
    QCOMPARE(texte, avant); // the caller's text is left as it was
}

// No widget is used, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestEncodage)
#include "test_encodage.moc"
