/*
 * Lets a later start of the editor hand its paths to one already running, over a local socket.
 * ConnectOrListen drives start-up: under a lock file it first sends the request through
 * SendToRunningInstance, and only when that gives no answer does it make the server listen. On the
 * server side each accepted connection collects bytes until a NUL, sends one answer byte, and
 * opens the paths from a later turn of the event loop. Both ends compare the peer's user id with
 * their own before any request data is exchanged.
 */
#include "instance_channel.h"

#include "execute_text.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's that nobody else may enter, and no symbolic link.
bool IsPrivateFolder(const QByteArray& path)
{
    struct stat st {};
    // lstat judges the path itself, so a symbolic link fails the S_ISDIR test even when it points
    // to a good folder. The mask 077 covers all group and other bits: mode 0700 passes, 0750
    // leaves 050 and is refused.
    return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

bool PeerIsThisUser(qintptr descriptor)
{
    // A socket that is no longer open has no valid descriptor, so its peer counts as someone else.
    if (descriptor < 0)
        return false;
#if defined(__linux__)
    // The kernel supplies these credentials, so the peer cannot choose them by what it sends.
    ucred cred{};
    socklen_t length = sizeof cred;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    return cred.uid == geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(static_cast<int>(descriptor), &uid, &gid) == 0 && uid == geteuid();
#endif
}

} // namespace

QString InstanceSocketPath()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // A relative or unsuitable runtime folder is not an error; the code falls through to the
    // folder under the temporary path.
    if (!runtime.isEmpty() && runtime.startsWith('/') && IsPrivateFolder(runtime))
        return QFile::decodeName(runtime) + QStringLiteral("/orvanelle-instance");
    // The user id in the name keeps users apart who share one temporary folder.
    const QByteArray own =
        QFile::encodeName(QDir::tempPath()) + "/orvanelle-" + QByteArray::number(geteuid());
    mkdir(own.constData(), 0700); // fails harmlessly when it exists; checked below either way
    if (IsPrivateFolder(own))
        return QFile::decodeName(own) + QStringLiteral("/instance");
    return {};
}

QByteArray OpenRequestText(const QStringList& paths)
{
    QByteArray text;
    for (const QString& path : paths) {
        QByteArray quoted = QFile::encodeName(path);
        // Doubling keeps a quote inside the path from ending the string: a"b becomes
        // [open("a""b")]. Several paths simply follow one another with no separator.
        quoted.replace('"', "\"\"");
        text += "[open(\"" + quoted + "\")]";
    }
    return text;
}

InstanceServer::InstanceServer(InstanceRequestHandler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this))
{
    // The access option takes effect when the socket is created, so it has to be set before
    // listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const QString& socketPath)
{
    if (m_server->listen(socketPath))
        return true;
    // Only an address in use can be cured by removing the socket file; after another error the
    // file is left alone.
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(socketPath);
    return m_server->listen(socketPath);
}

bool InstanceServer::isListening() const
{
    return m_server->isListening();
}

void InstanceServer::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // As a child of the socket the timer dies with it and cannot fire on a deleted connection.
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });

    // A request may arrive in several pieces, so the buffer is shared by the handler's calls and
    // lives as long as the connection's lambda.
    auto request = std::make_shared<QByteArray>();
    const auto reply = [socket, timer](InstanceAnswer answer) {
        // Stopping the timer first keeps it from aborting the socket while the answer is on its
        // way; dropping readyRead keeps later bytes from causing a second answer.
        timer->stop();
        QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
        const char code = static_cast<char>(answer);
        socket->write(&code, 1);
        socket->flush();
        socket->disconnectFromServer(); // after the pending byte is written
    };
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, request, reply] {
        // Never hold more than the limit, however much the peer sends: a request whose NUL is not
        // among the first MAX_REQUEST bytes is too long.
        request->append(socket->read(MAX_REQUEST - request->size()));
        // With the limit of 65536 bytes the NUL may be at index 65535 at the latest, which leaves
        // 65535 bytes of text.
        const qsizetype end = request->indexOf('\0');
        if (end < 0) {
            if (request->size() == MAX_REQUEST)
                reply(InstanceAnswer::Failure);
            return;
        }
        const InstanceAnswer answer = m_handler.answer ? m_handler.answer() : InstanceAnswer::Ok;
        reply(answer);
        if (answer == InstanceAnswer::Ok) {
            // Opening may show message boxes; it runs once this handler has returned.
            QTimer::singleShot(0, this, [this, text = request->left(end)] { execute(text); });
        }
    });
    // The time covers the whole request and is not restarted by partial data. A new value from
    // setRequestTimeout applies to connections served after it.
    timer->start(m_timeoutMs);
}

void InstanceServer::execute(const QByteArray& text)
{
    const ExecuteOpen commands =
        PathsToOpen(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    for (const std::string& path : commands.paths) {
        if (!m_handler.open || !m_handler.open(QFile::decodeName(QByteArray::fromStdString(path))))
            return;
    }
}

std::optional<InstanceAnswer> SendToRunningInstance(const QString& socketPath, const QByteArray& executeText,
                                                    int timeoutMs)
{
    QLocalSocket socket;
    QEventLoop loop;
    bool connected = false;
    bool trusted = false;
    bool done = false;
    std::optional<char> code;
    // Several signals and the timer may all end here, some more than once; testing `code` keeps
    // the first byte read.
    const auto finish = [&] {
        char c = 0;
        if (!code && socket.bytesAvailable() > 0 && socket.read(&c, 1) == 1)
            code = c; // the answer may come with the end of the connection
        done = true;
        loop.quit();
    };
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
        connected = true;
        trusted = PeerIsThisUser(socket.socketDescriptor());
        if (!trusted) {
            finish();
            return;
        }
        // The NUL counts towards the limit. Finishing without a code on a connected, accepted peer
        // makes the result Failure, not nullopt.
        if (executeText.size() + 1 > MAX_REQUEST) {
            finish();
            return;
        }
        socket.write(executeText);
        socket.write("\0", 1);
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, finish);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, finish);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, finish);
    QTimer::singleShot(timeoutMs, &loop, finish);

    socket.connectToServer(socketPath);
    // The connection can succeed or fail inside connectToServer, before the loop runs; a quit()
    // then has no effect, so `done` decides whether to wait at all.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    socket.abort();

    if (!connected || !trusted)
        return std::nullopt;
    // The comparison is unsigned because char may be signed: a byte 0xFF would otherwise be -1 and
    // pass as a known code.
    if (!code || static_cast<unsigned char>(*code) > static_cast<unsigned char>(InstanceAnswer::Failure))
        return InstanceAnswer::Failure;
    return static_cast<InstanceAnswer>(*code);
}

std::optional<InstanceAnswer> ConnectOrListen(InstanceServer& server, const QString& socketPath,
                                              const QByteArray& executeText, int timeoutMs)
{
    if (socketPath.isEmpty())
        return std::nullopt; // no safe folder: run without the channel
    // Held until this function returns, so a second starter waits here and then finds the first
    // one already listening.
    QLockFile lock(socketPath + QStringLiteral(".lock"));
    lock.tryLock(timeoutMs); // an editor that crashed while starting leaves a stale lock; go on without it
    // Asking must come before listening, because listen() removes a socket file that is in its
    // way, even one still being served.
    if (const std::optional<InstanceAnswer> answer =
            SendToRunningInstance(socketPath, executeText, timeoutMs))
        return answer;
    server.listen(socketPath);
    return std::nullopt;
}
