/*
 * Checks the local socket through which a later start of the editor passes its open request to the
 * one already running. A request is command text closed by a NUL; the server answers it and opens
 * the paths in order. The fixture chooses the answer and records the opened paths, so a test can
 * look at both ends. Paths are opened after the answer has gone out, so tests wait for them
 * instead of reading the record at once.
 */
#include "platform/instance_channel.h"

#include "wait_for.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Two ends of the channel in one process, in a runtime folder of the test's own.
class InstanceChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // qgetenv gives an empty value for an unset variable as well as for an empty one, so this
        // flag lets TearDown tell them apart.
        m_hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        m_socketPath = InstanceSocketPath();
        // The path is computed after the variable is set. If it lay outside the test's folder, the
        // tests could reach the socket of an editor in real use, so stop here.
        ASSERT_TRUE(m_socketPath.startsWith(m_dir.path())) << m_socketPath.toStdString();
    }
    void TearDown() override
    {
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // m_answer is read when the server asks for it, so a test can change it while the server
    // listens. The false result for missing.ovc plays a failed open, which ends the rest of that
    // request. Both lambdas use the fixture, which outlives the servers made in the test bodies.
    InstanceRequestHandler recordingHandler()
    {
        return {[this] { return m_answer; },
                [this](const QString& path) {
                    m_opened.push_back(path);
                    return !path.endsWith("missing.ovc");
                }};
    }

    // A raw client: connects, sends `bytes`, and collects what comes back until the server closes.
    struct RawClient {
        QLocalSocket socket;
        QByteArray received;
        bool closed = false;
    };
    // The handlers hold a reference to the client, so it must stay in place while its socket
    // lives. They are attached before the connection starts, so no early answer or close is
    // missed.
    void connectRaw(RawClient& client, const QByteArray& bytes)
    {
        QObject::connect(&client.socket, &QLocalSocket::readyRead,
                         [&client] { client.received += client.socket.readAll(); });
        QObject::connect(&client.socket, &QLocalSocket::disconnected, [&client] { client.closed = true; });
        client.socket.connectToServer(m_socketPath);
        ASSERT_TRUE(WaitFor([&] { return client.socket.state() == QLocalSocket::ConnectedState; }));
        client.socket.write(bytes);
    }

    // Requests run in the order they came: once an accepted request after the refused ones has
    // opened its path, the refused ones would have opened theirs before it.
    void expectNothingOpened()
    {
        // Needs m_opened to be empty on entry, or the wait below ends at once. The answer is put
        // back at the end for the caller's next step.
        const InstanceAnswer answer = m_answer;
        m_answer = InstanceAnswer::Ok;
        EXPECT_EQ(SendToRunningInstance(m_socketPath, OpenRequestText({"/after.ovc"})), InstanceAnswer::Ok);
        ASSERT_TRUE(WaitFor([&] { return !m_opened.isEmpty(); }));
        EXPECT_EQ(m_opened, QStringList{"/after.ovc"});
        m_opened.clear();
        m_answer = answer;
    }

    QTemporaryDir m_dir;
    QString m_socketPath;
    bool m_hadRuntime = false;
    QByteArray m_oldRuntime;
    InstanceAnswer m_answer = InstanceAnswer::Ok;
    QStringList m_opened;
};

} // namespace

TEST_F(InstanceChannel, NobodyListeningMeansNoAnswer)
{
    EXPECT_FALSE(SendToRunningInstance(m_socketPath, OpenRequestText({"/a.ovc"}), 1000));
}

TEST_F(InstanceChannel, OpenRequestIsDeliveredAfterTheAnswer)
{
    InstanceServer server(recordingHandler());
    // Nobody answers yet, so the empty result goes with a server that now listens: this start
    // becomes the running editor.
    ASSERT_FALSE(ConnectOrListen(server, m_socketPath, OpenRequestText({"/first.ovc"})));
    ASSERT_TRUE(server.isListening());
    EXPECT_EQ(QFileInfo(m_socketPath).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFileDevice::Permissions());

    // A second start hands over its paths; the third one does not open after a failed one.
    const QStringList paths = {"/home/ann/my \"best\" chart.ovc", "/tmp/missing.ovc", "/tmp/never.ovc"};
    InstanceServer second(recordingHandler());
    EXPECT_EQ(ConnectOrListen(second, m_socketPath, OpenRequestText(paths)), InstanceAnswer::Ok);
    EXPECT_FALSE(second.isListening());
    ASSERT_TRUE(WaitFor([&] { return m_opened.size() == 2; }));
    EXPECT_EQ(m_opened, (QStringList{paths[0], paths[1]}));
}

TEST_F(InstanceChannel, RefusalsAreAnsweredAndNothingOpens)
{
    InstanceServer server(recordingHandler());
    ASSERT_TRUE(server.listen(m_socketPath));
    for (InstanceAnswer refusal : {InstanceAnswer::Busy, InstanceAnswer::NoMenu}) {
        SCOPED_TRACE(static_cast<int>(refusal));
        m_answer = refusal;
        EXPECT_EQ(SendToRunningInstance(m_socketPath, OpenRequestText({"/a.ovc"})), refusal);
    }
    expectNothingOpened();
}

TEST_F(InstanceChannel, OversizeRequestIsRefused)
{
    InstanceServer server(recordingHandler());
    ASSERT_TRUE(server.listen(m_socketPath));
    RawClient client;
    connectRaw(client, QByteArray(MAX_REQUEST + 100, 'x'));
    ASSERT_TRUE(WaitFor([&] { return client.closed; }));
    EXPECT_EQ(client.received, QByteArray(1, '\3'));
    // One byte over: the NUL is byte MAX_REQUEST + 1.
    RawClient oneOver;
    // The command around a path takes 10 characters and the slash one more, so MAX_REQUEST - 11
    // letters make a text of MAX_REQUEST bytes and the NUL goes one over. With MAX_REQUEST - 12
    // letters, as further down, text and NUL fit exactly.
    QByteArray overByOne = OpenRequestText({"/" + QString(MAX_REQUEST - 11, 'p')});
    ASSERT_EQ(overByOne.size() + 1, MAX_REQUEST + 1);
    connectRaw(oneOver, overByOne + QByteArray(1, '\0'));
    ASSERT_TRUE(WaitFor([&] { return oneOver.closed; }));
    EXPECT_EQ(oneOver.received, QByteArray(1, '\3'));

    // The sending side refuses such a text itself.
    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many.push_back(QString("/charts/%1/a rather long folder name/chart.ovc").arg(i));
    EXPECT_EQ(SendToRunningInstance(m_socketPath, OpenRequestText(many)), InstanceAnswer::Failure);
    expectNothingOpened();

    // The longest request that fits is served.
    QByteArray longest = OpenRequestText({"/" + QString(MAX_REQUEST - 12, 'p')});
    ASSERT_EQ(longest.size() + 1, MAX_REQUEST);
    EXPECT_EQ(SendToRunningInstance(m_socketPath, longest), InstanceAnswer::Ok);
}

TEST_F(InstanceChannel, SilentClientIsDroppedAndOthersStillServed)
{
    InstanceServer server(recordingHandler());
    server.setRequestTimeout(200);
    ASSERT_TRUE(server.listen(m_socketPath));

    RawClient silent;
    connectRaw(silent, "[open(\"/a.ovc\")]"); // never sends the closing NUL
    EXPECT_TRUE(WaitFor([&] { return silent.closed; }, 3000));
    EXPECT_TRUE(silent.received.isEmpty());

    RawClient idle;
    // This client sends nothing and is still waiting when the next request comes in; one silent
    // peer must not hold up the others.
    connectRaw(idle, QByteArray());
    EXPECT_EQ(SendToRunningInstance(m_socketPath, OpenRequestText({"/b.ovc"})), InstanceAnswer::Ok);
    EXPECT_TRUE(WaitFor([&] { return idle.closed; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return m_opened == QStringList{"/b.ovc"}; }));
}

TEST_F(InstanceChannel, ClientGivesUpOnAnEditorThatDoesNotAnswer)
{
    // Something accepts connections but never answers (a hung editor).
    QLocalServer mute;
    ASSERT_TRUE(mute.listen(m_socketPath));
    // Failure differs from the empty result that means nobody listens: here something did accept
    // the connection.
    EXPECT_EQ(SendToRunningInstance(m_socketPath, OpenRequestText({"/a.ovc"}), 300), InstanceAnswer::Failure);
}

TEST_F(InstanceChannel, StaleSocketIsReplaced)
{
    // A socket file left by an editor that ended without removing it.
    const QByteArray path = QFile::encodeName(m_socketPath);
    // bind() creates the socket file and close() leaves it behind. As listen() is never called,
    // nothing accepts a connection to it.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less keeps at least one byte of the zeroed address as the end of the path.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(QFileInfo::exists(m_socketPath));

    InstanceServer server(recordingHandler());
    EXPECT_FALSE(ConnectOrListen(server, m_socketPath, OpenRequestText({"/a.ovc"}), 1000));
    ASSERT_TRUE(server.isListening());
    EXPECT_EQ(SendToRunningInstance(m_socketPath, OpenRequestText({"/b.ovc"})), InstanceAnswer::Ok);
    EXPECT_TRUE(WaitFor([&] { return m_opened == QStringList{"/b.ovc"}; }));
}

TEST(InstanceSocketPath, SharedRuntimeFolderIsNotUsed)
{
    QTemporaryDir dir;
    // Read and enter rights for others make the folder a shared one, so the path moves under the
    // temporary folder, into one named with the effective user id, which keeps users apart.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    const QString path = InstanceSocketPath();
    qputenv("XDG_RUNTIME_DIR", old);
    EXPECT_FALSE(path.startsWith(dir.path()));
    EXPECT_TRUE(path.startsWith(QDir::tempPath() + "/orvanelle-" + QString::number(geteuid()) + "/"));
}

TEST(OpenRequestText, QuotesEveryPath)
{
    // A quote inside a path is doubled, the form that ParseExecuteText reads back as a single
    // quote.
    EXPECT_EQ(OpenRequestText({"/a b.ovc", "/say \"hi\".ovc"}),
              "[open(\"/a b.ovc\")][open(\"/say \"\"hi\"\".ovc\")]");
    EXPECT_EQ(OpenRequestText({}), "");
}
