// Whether a Wayland compositor decorates its windows, and whether it answers
// at all before Qt is let near it, asked of compositors that answer in
// different ways: a small stand-in that speaks just enough of the protocol, on
// a socket of its own.
#include "testmain.h"

#include "controls/titlebars.h"
#include "platform/platformstart.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

// One wire message: the object, its opcode, then the arguments' words.
void putMessage(std::vector<uint32_t> &out, uint32_t object, uint16_t opcode, const std::vector<uint32_t> &args)
{
    out.push_back(object);
    out.push_back(static_cast<uint32_t>((8 + 4 * args.size()) << 16) | opcode);
    out.insert(out.end(), args.begin(), args.end());
}

// A string argument: its length with the terminating NUL, then its bytes,
// padded to whole words.
std::vector<uint32_t> stringWords(const char *text)
{
    const std::size_t length = std::strlen(text) + 1;
    std::vector<uint32_t> words(1 + (length + 3) / 4, 0);
    words[0] = static_cast<uint32_t>(length);
    std::memcpy(words.data() + 1, text, length);
    return words;
}

// How the stand-in answers its first client.
enum class Answer {
    Globals, // the globals named, to the registry and the round trip asked for first
    HangUp,  // none: the connection is closed at once
    Silent,  // none: the connection is held, and nothing said
};

// Listens on a socket; the first client to connect gets the answer chosen. The
// globals go as the answer to the registry (object 2) and the round trip
// (object 3) that a client asks for first.
class StandInCompositor
{
public:
    StandInCompositor(const QString &path, Answer answer, QStringList globals = {})
    {
        m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = path.toLocal8Bit();
        std::memcpy(address.sun_path, name.constData(), qMin<std::size_t>(name.size(), sizeof address.sun_path - 1));
        if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(m_listener, 1) != 0)
            qFatal("cannot listen on %s", name.constData());
        m_thread = std::thread([this, answer, globals] {
            const int client = accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            if (answer == Answer::Silent) {
                char sink[512];
                while (read(client, sink, sizeof sink) > 0) {}
            } else if (answer == Answer::Globals) {
                std::vector<uint32_t> out;
                uint32_t id = 1;
                for (const QString &global : globals) {
                    std::vector<uint32_t> args{id++};
                    const std::vector<uint32_t> interface = stringWords(global.toLatin1().constData());
                    args.insert(args.end(), interface.begin(), interface.end());
                    args.push_back(1);
                    putMessage(out, 2, 0, args); // wl_registry.global
                }
                putMessage(out, 3, 0, {1}); // wl_callback.done
                putMessage(out, 1, 1, {3}); // wl_display.delete_id
                if (write(client, out.data(), out.size() * 4) != static_cast<ssize_t>(out.size() * 4))
                    qWarning("the stand-in compositor could not answer");
                char sink[512];
                while (read(client, sink, sizeof sink) > 0) {}
            }
            close(client);
        });
    }

    ~StandInCompositor()
    {
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }

private:
    int m_listener = -1;
    std::thread m_thread;
};

} // namespace

Q_DECLARE_METATYPE(WaylandProbe)

class TestDecorationProbe : public QObject
{
    Q_OBJECT

private slots:
    void answer_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<QStringList>("globals");
        QTest::addColumn<bool>("offered");
        const QStringList plain{QStringLiteral("wl_compositor"), QStringLiteral("xdg_wm_base")};
        QTest::newRow("decorates") << true << false
                                   << (plain + QStringList{QStringLiteral("zxdg_decoration_manager_v1")}) << true;
        QTest::newRow("leaves them to the program") << true << false << plain << false;
        // Nothing learnt: Qt decides, as it does where there is no compositor.
        QTest::newRow("hangs up") << true << true << QStringList() << true;
        QTest::newRow("no compositor") << false << false << QStringList() << true;
    }

    void answer()
    {
        QFETCH(bool, listening);
        QFETCH(bool, hangUp);
        QFETCH(QStringList, globals);
        QFETCH(bool, offered);
        skipWithoutWaylandClient();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("wayland-stand-in"));
        qputenv("WAYLAND_DISPLAY", path.toLocal8Bit());
        std::optional<StandInCompositor> compositor;
        if (listening)
            compositor.emplace(path, hangUp ? Answer::HangUp : Answer::Globals, globals);
        QCOMPARE(compositorOffersDecorations(), offered);
    }

    // Before Qt connects, the compositor is asked for one round trip with a
    // deadline: Qt's own would wait for ever on one that never answers.
    void probe_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("answer");
        QTest::addColumn<WaylandProbe>("probed");
        QTest::newRow("answers") << true << int(Answer::Globals) << WaylandProbe::Answered;
        QTest::newRow("takes the connection and says nothing") << true << int(Answer::Silent) << WaylandProbe::Silent;
        QTest::newRow("hangs up") << true << int(Answer::HangUp) << WaylandProbe::NotReached;
        QTest::newRow("no compositor") << false << 0 << WaylandProbe::NotReached;
    }

    void probe()
    {
        QFETCH(bool, listening);
        QFETCH(int, answer);
        QFETCH(WaylandProbe, probed);
        skipWithoutWaylandClient();
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("wayland-stand-in"));
        qputenv("WAYLAND_DISPLAY", path.toLocal8Bit());
        std::optional<StandInCompositor> compositor;
        if (listening)
            compositor.emplace(path, Answer(answer));
        QCOMPARE(probeWaylandDisplay(300), probed);
    }

    // Where Qt goes once a silent compositor is left out.
    void platformsLeft_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("xDisplay");
        QTest::addColumn<QString>("left");
        QTest::newRow("Qt's choice, X named") << QString() << QStringLiteral(":0") << QStringLiteral("xcb");
        QTest::newRow("Qt's choice, no X") << QString() << QString() << QString();
        QTest::newRow("Wayland asked for") << QStringLiteral("wayland") << QStringLiteral(":0") << QString();
        QTest::newRow("Wayland, then X") << QStringLiteral("wayland-egl;xcb") << QStringLiteral(":0")
                                         << QStringLiteral("xcb");
    }

    void platformsLeft()
    {
        QFETCH(QString, requested);
        QFETCH(QString, xDisplay);
        QFETCH(QString, left);
        QCOMPARE(platformsWithoutWayland(requested, xDisplay), left);
    }

private:
    static void skipWithoutWaylandClient()
    {
#ifndef ZORBLAT_HAVE_WAYLAND_CLIENT
        QSKIP("built without the Wayland client library: nothing is asked");
#endif
    }
};

ZORBLAT_TEST_MAIN(TestDecorationProbe)
#include "tst_decorationprobe.moc"
