// The picture size coded streams declare in their own headers, read before
// a decoder is given them: HEVC sequence parameter sets as an hvcC box keeps
// them, and AV1 sequence headers. The streams are written here bit by bit
// from the codecs' syntax, so that the expected sizes are the ones written.
#include "picture/CodedPictureSize.h"

#include <QTest>

#include <vector>

namespace {

class BitWriter {
public:
    // The count lowest bits of value, highest first; beyond 64 bits, zeros.
    void put(quint64 value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            m_bits.push_back(i < 64 && (value >> i & 1));
    }
    void expGolomb(quint32 value)
    {
        const quint64 coded = quint64(value) + 1;
        int length = 0;
        while (coded >> length)
            ++length;
        put(0, length - 1);
        put(coded, length);
    }
    // The bits so far, ended by a one and zeros to a whole byte.
    QByteArray bytes() const
    {
        std::vector<bool> bits = m_bits;
        bits.push_back(true);
        while (bits.size() % 8)
            bits.push_back(false);
        QByteArray out(qsizetype(bits.size() / 8), '\0');
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i])
                out[qsizetype(i / 8)] = char(out[qsizetype(i / 8)] | (0x80 >> (i % 8)));
        return out;
    }

private:
    std::vector<bool> m_bits;
};

// A NAL unit's payload with the bytes that keep 00 00 0x from looking like
// a start code.
QByteArray withEmulationPrevention(const QByteArray &payload)
{
    QByteArray out;
    int zeros = 0;
    for (const char c : payload) {
        if (zeros >= 2 && uchar(c) <= 3) {
            out.append('\x03');
            zeros = 0;
        }
        out.append(c);
        zeros = c == 0 ? zeros + 1 : 0;
    }
    return out;
}

struct Sps {
    quint32 width, height;
    int subLayers = 0; // sps_max_sub_layers_minus1
    quint32 chroma = 1;
};

// An HEVC sequence parameter set up to the picture's size. The profile and
// level are zeros, so that the emulation prevention bytes are needed.
QByteArray spsNal(const Sps &sps)
{
    BitWriter bits;
    bits.put(0, 4);
    bits.put(quint64(sps.subLayers), 3);
    bits.put(1, 1);
    bits.put(0, 88); // general profile
    bits.put(0, 8);  // general level
    for (int i = 0; i < sps.subLayers; ++i)
        bits.put(i % 2 ? 0b11 : 0b10, 2); // profile present, and level on every other layer
    if (sps.subLayers > 0)
        bits.put(0, 2 * (8 - sps.subLayers));
    for (int i = 0; i < sps.subLayers; ++i)
        bits.put(0, 88 + (i % 2 ? 8 : 0));
    bits.expGolomb(0); // seq_parameter_set_id
    bits.expGolomb(sps.chroma);
    if (sps.chroma == 3)
        bits.put(0, 1);
    bits.expGolomb(sps.width);
    bits.expGolomb(sps.height);
    return QByteArray("\x42\x01", 2) + withEmulationPrevention(bits.bytes());
}

// An hvcC box's contents holding these NAL units, each as an array of its own.
QByteArray hvcC(const std::vector<std::pair<int, QByteArray>> &units)
{
    QByteArray contents(22, '\0');
    contents[0] = 1;
    contents.append(char(units.size()));
    for (const auto &[type, nal] : units) {
        contents.append(char(0x80 | type));
        contents.append(QByteArray("\0\x01", 2));
        contents.append(char(nal.size() >> 8));
        contents.append(char(nal.size() & 0xff));
        contents.append(nal);
    }
    return contents;
}

struct SequenceHeader {
    quint32 width, height;
    bool reduced = false;
    bool timingAndModel = false;
    int operatingPoints = 1;
};

// An AV1 sequence header OBU with its size field.
QByteArray sequenceHeaderObu(const SequenceHeader &header)
{
    BitWriter bits;
    bits.put(0, 3); // profile
    bits.put(header.reduced, 1);
    bits.put(header.reduced, 1);
    if (header.reduced) {
        bits.put(31, 5);
    } else {
        bits.put(header.timingAndModel, 1);
        if (header.timingAndModel) {
            bits.put(1001, 32);
            bits.put(60000, 32);
            bits.put(1, 1);  // equal picture intervals
            bits.expGolomb(5); // num_ticks_per_picture_minus_1 as uvlc, the same code
            bits.put(1, 1);  // decoder model info
            bits.put(9, 5);  // buffer_delay_length_minus_1: 10 bits a delay
            bits.put(90000, 32);
            bits.put(4, 5);
            bits.put(4, 5);
        }
        bits.put(1, 1); // initial display delay present
        bits.put(quint64(header.operatingPoints - 1), 5);
        for (int i = 0; i < header.operatingPoints; ++i) {
            bits.put(0x101, 12);
            bits.put(i % 2 ? 9 : 4, 5); // a level above 7 has a tier bit
            if (i % 2)
                bits.put(1, 1);
            if (header.timingAndModel) {
                bits.put(1, 1);
                bits.put(700, 10);
                bits.put(300, 10);
                bits.put(0, 1);
            }
            bits.put(1, 1);
            bits.put(3, 4);
        }
    }
    int widthBits = 1, heightBits = 1;
    while ((header.width - 1) >> widthBits)
        ++widthBits;
    while ((header.height - 1) >> heightBits)
        ++heightBits;
    bits.put(quint64(widthBits - 1), 4);
    bits.put(quint64(heightBits - 1), 4);
    bits.put(header.width - 1, widthBits);
    bits.put(header.height - 1, heightBits);
    const QByteArray payload = bits.bytes();
    return QByteArray(1, char(1 << 3 | 2)) + char(payload.size()) + payload;
}

} // namespace

class CodedSizeTest : public QObject {
    Q_OBJECT

private slots:
    void hevcSequenceParameterSetsDeclareTheirSize_data();
    void hevcSequenceParameterSetsDeclareTheirSize();
    void av1SequenceHeadersDeclareTheirSize_data();
    void av1SequenceHeadersDeclareTheirSize();
};

void CodedSizeTest::hevcSequenceParameterSetsDeclareTheirSize_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QSize>("declared");
    const QByteArray vps("\x40\x01\x0c\x01\xff\xff", 6);
    QTest::newRow("a photo's") << hvcC({{32, vps}, {33, spsNal({4032, 3024})}}) << QSize(4032, 3024);
    QTest::newRow("zeros coded with emulation prevention")
        << hvcC({{33, spsNal({.width = 1, .height = 1})}}) << QSize(1, 1);
    QTest::newRow("sub-layers before the size")
        << hvcC({{33, spsNal({.width = 64, .height = 48, .subLayers = 3})}}) << QSize(64, 48);
    QTest::newRow("4:4:4 with its plane flag")
        << hvcC({{33, spsNal({.width = 640, .height = 480, .chroma = 3})}}) << QSize(640, 480);
    QTest::newRow("of 63488 x 8216") << hvcC({{33, spsNal({63488, 8216})}}) << QSize(63488, 8216);
    QTest::newRow("the largest of two")
        << hvcC({{33, spsNal({20000, 20000})}, {33, spsNal({64, 64})}}) << QSize(20000, 20000);
    QTest::newRow("of 0 x 100") << hvcC({{33, spsNal({0, 100})}}) << QSize();
    QTest::newRow("with no parameter set") << hvcC({{32, vps}}) << QSize();
    QTest::newRow("cut in its size") << hvcC({{33, spsNal({4032, 3024}).left(15)}}) << QSize();
    QByteArray overlong = hvcC({{33, spsNal({64, 64})}});
    overlong[overlong.size() - spsNal({64, 64}).size() - 1] = char(0xff); // a unit longer than the box
    QTest::newRow("a unit longer than the box") << overlong << QSize();
    QTest::newRow("a width of 33 zeros")
        << hvcC({{33, QByteArray("\x42\x01\x01", 3) + QByteArray(12, '\0') + QByteArray(6, '\0') + "\x80"}})
        << QSize();
    QTest::newRow("only its header") << QByteArray(22, '\0') << QSize();
}

void CodedSizeTest::hevcSequenceParameterSetsDeclareTheirSize()
{
    QFETCH(QByteArray, configuration);
    QFETCH(QSize, declared);
    QCOMPARE(CodedPictureSize::ofHevcConfiguration(configuration), declared);
    for (qsizetype cut = 0; cut < configuration.size(); ++cut)
        CodedPictureSize::ofHevcConfiguration(configuration.left(cut)); // never reads past its end
}

void CodedSizeTest::av1SequenceHeadersDeclareTheirSize_data()
{
    QTest::addColumn<QByteArray>("obus");
    QTest::addColumn<QSize>("declared");
    const QByteArray temporalDelimiter("\x12\x00", 2);
    QTest::newRow("a still picture's reduced header")
        << sequenceHeaderObu({.width = 333, .height = 251, .reduced = true}) << QSize(333, 251);
    QTest::newRow("after a temporal delimiter")
        << temporalDelimiter + sequenceHeaderObu({.width = 6000, .height = 4000}) << QSize(6000, 4000);
    QTest::newRow("timing, decoder model and three operating points")
        << sequenceHeaderObu({.width = 1920, .height = 1080, .timingAndModel = true, .operatingPoints = 3})
        << QSize(1920, 1080);
    QTest::newRow("of 65536 x 65536") << sequenceHeaderObu({.width = 65536, .height = 65536}) << QSize(65536, 65536);
    QTest::newRow("no sequence header") << temporalDelimiter << QSize();
    QTest::newRow("cut in its size") << sequenceHeaderObu({.width = 6000, .height = 4000}).left(4) << QSize();
    QByteArray overlong = sequenceHeaderObu({.width = 64, .height = 64});
    overlong[1] = char(0x7f);
    QTest::newRow("a size longer than its bytes") << overlong << QSize();
    QTest::newRow("a size of nine bytes") << QByteArray("\x0a\xff\xff\xff\xff\xff\xff\xff\xff\x01", 10) << QSize();
}

void CodedSizeTest::av1SequenceHeadersDeclareTheirSize()
{
    QFETCH(QByteArray, obus);
    QFETCH(QSize, declared);
    QCOMPARE(CodedPictureSize::ofAv1Obus(obus), declared);
    for (qsizetype cut = 0; cut < obus.size(); ++cut)
        CodedPictureSize::ofAv1Obus(obus.left(cut));
}

QTEST_APPLESS_MAIN(CodedSizeTest)
#include "tst_codedsize.moc"
