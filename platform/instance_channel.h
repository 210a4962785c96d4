#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

// The single-instance channel: a later start of the editor hands its paths to the running one.
// The running editor listens on a local socket in a folder only this user can enter; both sides
// check that the peer runs as this user. A request is execute text (see execute_text.h) ended by a
// NUL byte, at most MAX_REQUEST bytes with it; the answer is one byte, an InstanceAnswer, and the
// connection closes.

// The answer codes; the numbers are the protocol.
enum class InstanceAnswer : std::uint8_t {
    Ok = 0,      // accepted: the paths are opened after the answer went out
    Busy = 1,    // a modal dialog is up
    NoMenu = 2,  // the main window has no menu
    Failure = 3, // the request could not be taken (too long, or no answer in time)
};

inline constexpr qsizetype MAX_REQUEST = 64 * 1024;
inline constexpr int DEFAULT_CHANNEL_TIMEOUT_MS = 5000;

// The socket path: in $XDG_RUNTIME_DIR when that is a folder of this user's that no one else may
// enter, else in <temp>/orvanelle-<uid> (made with mode 0700 and refused unless it is a private
// folder of this user's, never a link). Empty when no safe folder exists.
QString InstanceSocketPath();

// [open("path")] for each path, a double quote in a path doubled; paths in the file system's
// encoding. The caller passes absolute paths: the running editor has its own working folder.
QByteArray OpenRequestText(const QStringList& paths);

// What the running editor decides and does for a request. Both run on the event loop's thread.
struct InstanceRequestHandler {
    // Asked first, for every request: Ok, or Busy / NoMenu to refuse it.
    std::function<InstanceAnswer()> answer;
    // After an Ok has been sent: opens one path of the request's leading open commands; returning
    // false (the file did not open) ends the remaining commands.
    std::function<bool(const QString& path)> open;
};

// The running editor's end. A connection from another user is closed at once; a request longer
// than MAX_REQUEST is answered Failure; a connection that has not sent a whole request within the
// request timeout is closed without an answer, so no client can hold the editor.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(InstanceRequestHandler handler, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens at socketPath with user-only access, replacing a socket file that nobody serves
    // (the caller has found that nobody answers there; see ConnectOrListen).
    bool listen(const QString& socketPath);
    bool isListening() const;
    void setRequestTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

private:
    void serve(QLocalSocket* socket);
    void execute(const QByteArray& text);

    InstanceRequestHandler m_handler;
    QLocalServer* m_server;
    int m_timeoutMs = DEFAULT_CHANNEL_TIMEOUT_MS;
};

// Sends a request to the editor listening at socketPath and waits (running a local event loop) for
// its answer. nullopt when nobody serves the socket (no file, a stale file, or a peer of another
// user). Failure when the text is too long or a connected editor does not answer within timeoutMs.
std::optional<InstanceAnswer> SendToRunningInstance(const QString& socketPath, const QByteArray& executeText,
                                                    int timeoutMs = DEFAULT_CHANNEL_TIMEOUT_MS);

// Start-up: connect first; when an editor answers, returns its answer (the caller then exits, with
// a message and a non-zero status unless the answer is Ok). When nobody answers, starts `server`
// listening and returns nullopt. A lock file beside the socket keeps two editors starting at the
// same time from both listening. When listening fails, or socketPath is empty, the editor runs on
// without the channel.
std::optional<InstanceAnswer> ConnectOrListen(InstanceServer& server, const QString& socketPath,
                                              const QByteArray& executeText,
                                              int timeoutMs = DEFAULT_CHANNEL_TIMEOUT_MS);
