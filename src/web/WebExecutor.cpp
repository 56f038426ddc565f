// SPDX-License-Identifier: Apache-2.0
#include "web/WebExecutor.h"

#include "platform/Logging.h"
#include "web/IDs.h"
#include "web/models/RecordJson.h"

#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace Tobrin::Pelmora::RC::Web {

using Helpers::QueryParameters;
using Helpers::UrlCreator;
using Get = IDs::WebRequests::GetRequests;
using Post = IDs::WebRequests::PostRequests;
using Field = IDs::WebRequests::Fields;

namespace {

// Builds the addresses of studio machine and cloud requests, sends them through the HTTP transport
// and reports each outcome to a callback. The named request methods mainly choose a name and
// parameters; StudioGet, StudioPost and CloudUrl add the base address, and SendGet or
// DefaultPostRequest does the sending. An address that can't be built travels down as nullopt and
// ends there as a failed answer, so the builders need no error path of their own. Studio requests
// need a base address first, which SetBaseIP or Connect stores. Callbacks are dropped once their
// context object or this executor is gone.
constexpr QLatin1String IpClickName{"ipclick"};

// A caller that wants no answer may pass an empty callback.
template <class... A> std::function<void(A...)> OrIgnore(std::function<void(A...)> f)
{
    // Calling an empty std::function throws std::bad_function_call, so a function that does
    // nothing takes its place and later code can call it untested. Passing through here twice, as
    // a connect does, changes nothing.
    if (!f)
        f = [](A...) {};
    return f;
}

// Remembers whether a context was given, so that a destroyed one drops the callback while a null one never does.
class ContextGuard {
  public:
    explicit ContextGuard(QObject *context) : _context(context), _hasContext(context != nullptr) {}
    // With a null context this is true for good; with a real one it turns false as soon as the
    // object is destroyed.
    bool Alive() const { return !_hasContext || !_context.isNull(); }

  private:
    QPointer<QObject> _context;
    // The QPointer alone can't tell the two cases apart: it reads null both for a context that was
    // never given and for one that has died.
    bool _hasContext;
};

// The values in an address's query that must never reach a log.
QStringList SecretsOf(const QUrl &url)
{
    QStringList secrets;
    const QUrlQuery query(url);
    for (const QLatin1String key : {Field::Token, Field::Password}) {
        // Taken fully decoded, since an answer's body would show the value in plain form and not
        // with its %XX escapes.
        const QString value = query.queryItemValue(key, QUrl::FullyDecoded);
        // An empty value must stay out: QString::replace with an empty search text would put the
        // asterisks around every character.
        if (!value.isEmpty())
            secrets << value;
    }
    return secrets;
}

QString Redacted(QString text, const QStringList &secrets)
{
    for (const QString &secret : secrets)
        text.replace(secret, QStringLiteral("***"));
    return text;
}

std::optional<QUrl> ToUrl(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QUrl url(*text);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    return url;
}

QString Text(const QByteArray &body)
{
    return QString::fromUtf8(body);
}

// Any status below 400 counts as success if the network did not fail: 204 and 302 succeed, 404
// fails. GET and POST answers share this rule.
bool Failed(const Platform::HttpResult &r)
{
    return r.networkFailure || r.httpStatus >= 400;
}

// Picks the most specific text at hand: the transport's own description, then timeout, then
// network failure, then the status. Timeout is tested before network failure so that an answer
// with both flags reads as a timeout. A bare 503 gives "HTTP error 503: " and the redacted
// address.
QString DescriptionOf(const Platform::HttpResult &r, const QUrl &url)
{
    if (!r.errorDescription.isEmpty())
        return r.errorDescription;
    if (r.timedOut)
        return QStringLiteral("Request timeout: ") + Platform::RedactedUrl(url);
    if (r.networkFailure)
        return QStringLiteral("Network error: ") + Platform::RedactedUrl(url);
    return QStringLiteral("HTTP error %1: ").arg(r.httpStatus) + Platform::RedactedUrl(url);
}

const QRegularExpression &HostNamePattern()
{
    // RFC 1123 labels; the last label is not all digits, so a malformed IPv4 address is not taken for a name.
    static const QRegularExpression re(QStringLiteral("^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)*"
                                                      "(?![0-9]+$)[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    return re;
}

// A typed callback as the raw one: the answer read once, here.
template <class T> WebExecutor::GetCallback Typed(AnswerCallback<T> callback, Reading reading = Reading::Record)
{
    if (!callback)
        return {};
    return [callback = std::move(callback), reading](const QString &text, bool ok) {
        callback(MakeAnswer<T>(text, ok, reading));
    };
}

}  // namespace

// Request names are appended to both base addresses without a separator, so each must end in "/".
// The proxy address serves connects in public mode, the cloud address serves the requests built by
// CloudUrl.
WebExecutor::WebExecutor(Platform::HttpTransport &transport, const QString &proxyBaseUrl, const QString &cloudBaseUrl,
                         QObject *parent)
    : QObject(parent), _transport(transport), _ipPublicUrl(proxyBaseUrl), _cloudBaseUrl(cloudBaseUrl)
{
}

WebExecutor::~WebExecutor() = default;

int WebExecutor::VolumeFromSlider(double position)
{
    // Must come before the clamp: NaN would pass through it, and converting NaN to int is
    // undefined. An infinite position also gives 0, even a positive one.
    if (!std::isfinite(position))
        return 0;
    // nearbyint rounds in the default mode: to nearest, a half to even.
    const double v = std::nearbyint(std::clamp(position, 0.0, 1.0) * 100.0);
    return int(v);
}

std::optional<QString> WebExecutor::StudioBaseUrl(const QString &address)
{
    const QString port = QString::number(StudioPort);
    QHostAddress host;
    // A "%" marks an IPv6 zone, as in "fe80::1%eth0". Such text skips this block and then fails
    // the host name pattern too, so it is refused.
    if (!address.contains(u'%') && host.setAddress(address)) {
        // Only the plain four-number form equals its own toString. A shorthand such as "10.1"
        // falls through, and the name pattern refuses it for its all-digit last label.
        if (host.protocol() == QAbstractSocket::IPv4Protocol && host.toString() == address)
            return QStringLiteral("http://") + address + u':' + port + u'/';
        if (host.protocol() == QAbstractSocket::IPv6Protocol)
            return QStringLiteral("http://[") + address + QStringLiteral("]:") + port + u'/';
    }
    if (HostNamePattern().match(address).hasMatch())
        return QStringLiteral("http://") + address + u':' + port + u'/';
    return std::nullopt;
}

// Stores the studio address without contacting the machine. False means that the text was refused
// and no direct address is stored any more.
bool WebExecutor::SetBaseIP(const QString &ip)
{
    const auto base = StudioBaseUrl(ip);
    if (!base) {
        // The former address is dropped as well, so that a mistyped entry can't leave a direct
        // connect going to the machine chosen before.
        _ipBaseUrl.clear();
        qCWarning(Platform::lcWeb) << "Refused studio address" << ip << "(not an IP address or host name)";
        return false;
    }
    _ipBaseUrl = *base;
    qCDebug(Platform::lcWeb).noquote() << "Connect Saved " + _ipBaseUrl;
    return true;
}

// Stores the new address and then asks that machine to connect. The address is kept even if the
// connect later fails, so the overload without an address can try again.
void WebExecutor::Connect(const QString &ip, QObject *context, GetCallback callback)
{
    // Needed here already, because the refusal below calls the callback itself without going
    // through SendConnect.
    callback = OrIgnore(std::move(callback));
    const auto base = StudioBaseUrl(ip);
    if (!base) {
        _ipBaseUrl.clear();
        qCWarning(Platform::lcWeb) << "Refused studio address" << ip
                                   << "(not an IP address or host name); connect not sent";
        Later(context, [callback] { callback(QStringLiteral("Invalid studio address"), false); });
        return;
    }
    _ipBaseUrl = *base;
    SendConnect(context, std::move(callback));
}

// Connects with what is already stored: the direct address, or the proxy and location id in public
// mode.
void WebExecutor::Connect(QObject *context, GetCallback callback)
{
    SendConnect(context, std::move(callback));
}

void WebExecutor::SendConnect(QObject *context, GetCallback callback)
{
    callback = OrIgnore(std::move(callback));
    // In public mode the proxy is asked and the location id tells it which studio is meant; the
    // direct address is not looked at. A location id without a value leaves no query, so
    // GetCombinedGetUrl gives nullopt and the caller hears "Invalid address".
    if (_isPublicIP) {
        SendGet(UrlCreator::GetCombinedGetUrl(_ipPublicUrl + Get::Connect, {{Field::LocationID, _locationID}}),
                GetKind::Default, context, std::move(callback));
        return;
    }
    if (_ipBaseUrl.isEmpty()) {
        qCWarning(Platform::lcWeb) << "No studio address; connect not sent";
        Later(context, [callback] { callback(QStringLiteral("No studio address"), false); });
        return;
    }
    // Joined by hand because a direct connect has no parameters, and GetCombinedGetUrl would
    // return nullopt for an empty query.
    SendGet(_ipBaseUrl + Get::Connect, GetKind::Default, context, std::move(callback));
}

// Runs fn from the event loop, after the caller has returned. A refused request thus never calls
// back from inside the call that made it, and callers may finish setting their own state first.
// The queued call is bound to this executor and vanishes with it; the context is checked when fn
// is due, not when it is queued.
void WebExecutor::Later(QObject *context, std::function<void()> fn)
{
    QMetaObject::invokeMethod(
        this,
        [guard = ContextGuard(context), fn = std::move(fn)] {
            if (guard.Alive())
                fn();
        },
        Qt::QueuedConnection);
}

// ---- Request kinds

void WebExecutor::DefaultGetRequest(const std::optional<QString> &url, QObject *context, GetCallback callback)
{
    SendGet(url, GetKind::Default, context, std::move(callback));
}

// The choice of this kind changes more than the timeout: its failures are always reported as a
// description, never with the body of the answer.
void WebExecutor::LongTimeoutGetRequest(const std::optional<QString> &url, QObject *context, GetCallback callback)
{
    SendGet(url, GetKind::Long, context, std::move(callback));
}

// The single way out for every text GET. The callback gets the body and true on success, or an
// explanatory text and false. An address that can't be used is reported through Later and never
// reaches the transport.
void WebExecutor::SendGet(const std::optional<QString> &text, GetKind kind, QObject *context, GetCallback callback)
{
    callback = OrIgnore(std::move(callback));
    const auto url = ToUrl(text);
    if (!url) {
        qCWarning(Platform::lcWeb) << "No valid address; request not sent";
        Later(context, [callback] { callback(QStringLiteral("Invalid address"), false); });
        return;
    }
    // The address may carry a token or password in its query, so it is logged in redacted form
    // only.
    qCDebug(Platform::lcWeb).noquote() << "GET" << Platform::RedactedUrl(*url);
    const double timeout = kind == GetKind::Long ? _timeouts.longGet : _timeouts.get;
    // The answer can come long after this call, so the lambda holds its own copies of the address
    // and callback and watches the executor and context through guarded pointers.
    _transport.Get(*url, timeout,
                   [self = QPointer<WebExecutor>(this), guard = ContextGuard(context), kind, u = *url,
                    callback = std::move(callback)](const Platform::HttpResult &r) {
                       // Comes before anything else in the answer: past this point the callback
                       // may touch its context, which must still exist.
                       if (!self || !guard.Alive())
                           return;
                       if (kind == GetKind::Long) {
                           if (Failed(r)) {
                               qCWarning(Platform::lcWeb).noquote() << "Request error" << DescriptionOf(r, u);
                               callback(DescriptionOf(r, u), false);
                           } else {
                               callback(Text(r.body), true);
                           }
                           return;
                       }
                       // For default requests the text of a failure depends on its kind. A 400
                       // with the body "Bike in use" gives that very text and false, so the caller
                       // can show or interpret it; a 500 gives the description instead.
                       if (!Failed(r)) {
                           callback(Text(r.body), true);
                       } else if (!r.networkFailure && r.httpStatus == 400) {
                           // The network flag is tested along with the status, so a 400 seen on a
                           // broken transfer does not pass off a partial body as the answer.
                           callback(Text(r.body), false);
                       } else if (!r.networkFailure && r.httpStatus == 401) {
                           qCWarning(Platform::lcWeb) << "Error 401";
                           callback(Text(r.body), false);
                       } else {
                           // Reached by network failures and timeouts whatever their status, and
                           // by failed statuses other than 400 and 401.
                           callback(DescriptionOf(r, u), false);
                       }
                   });
}

// Sends a JSON body and reports success as a bare flag. The body of the answer never reaches the
// caller; on failure it goes to the log only.
void WebExecutor::DefaultPostRequest(const std::optional<QString> &text, const QByteArray &json, QObject *context,
                                     PostCallback callback)
{
    callback = OrIgnore(std::move(callback));
    const auto url = ToUrl(text);
    if (!url) {
        qCWarning(Platform::lcWeb) << "No valid address; request not sent";
        Later(context, [callback] { callback(false); });
        return;
    }
    qCDebug(Platform::lcWeb).noquote() << "POST" << Platform::RedactedUrl(*url);
    _transport.Post(*url, json, QByteArrayLiteral("application/json"), _timeouts.post,
                    [self = QPointer<WebExecutor>(this), guard = ContextGuard(context), u = *url,
                     callback = std::move(callback)](const Platform::HttpResult &r) {
                        if (!self || !guard.Alive())
                            return;
                        if (Failed(r)) {
                            // The machine may repeat the query in its error text, so the token and
                            // password values of this address are blanked in the body before it is
                            // logged.
                            qCWarning(Platform::lcWeb).noquote() << "Error " + DescriptionOf(r, u) +
                                                                        QStringLiteral("  ") +
                                                                        Redacted(Text(r.body), SecretsOf(u));
                            callback(false);
                        } else {
                            callback(true);
                        }
                    });
}

// Turns a picture's address from the content lists into one that can be fetched. A complete
// address is returned untouched and without the token, which is added only for pictures under the
// studio base address. Without such a base the result is nullopt.
std::optional<QString> WebExecutor::PictureUrl(const QString &pictureAddress, const QString &token) const
{
    if (pictureAddress.startsWith(u"http://", Qt::CaseInsensitive) ||
        pictureAddress.startsWith(u"https://", Qt::CaseInsensitive))
        return pictureAddress;
    const QString base = GetBaseURL();
    if (base.isEmpty())
        return std::nullopt;
    // One leading slash is dropped because the base already brings its own: "/pics/a.png" must not
    // become "//pics/a.png" after the host.
    const QString path = pictureAddress.startsWith(u'/') ? pictureAddress.mid(1) : pictureAddress;
    // The path may have a query of its own. "a.png" gets "?token=", while "a.png?w=2" gets
    // "&token=", since a second "?" would not start a new parameter.
    const QChar separator = path.contains(u'?') ? u'&' : u'?';
    // Escaping keeps a "&" or "=" inside the token from being read as the start of another
    // parameter.
    return base + path + separator + Field::Token + u'=' + UrlCreator::Escape(token);
}

// Fetches and decodes one picture. The callback gets nullopt for each kind of failure alike: no
// usable address, a failed request or data that gave no image.
void WebExecutor::GetRoutePicture(const QString &pictureAddress, const QString &token, QObject *context,
                                  PictureCallback callback)
{
    callback = OrIgnore(std::move(callback));
    const auto url = ToUrl(PictureUrl(pictureAddress, token));
    if (!url) {
        qCWarning(Platform::lcWeb) << "No valid picture address; picture not fetched";
        Later(context, [callback] { callback(std::nullopt); });
        return;
    }
    qCDebug(Platform::lcWeb).noquote() << "GET picture" << Platform::RedactedUrl(*url);
    _transport.GetImage(*url, _timeouts.picture,
                        [self = QPointer<WebExecutor>(this), guard = ContextGuard(context),
                         callback = std::move(callback)](const Platform::HttpImageResult &r) {
                            if (!self || !guard.Alive())
                                return;
                            // A request can succeed and still yield a null image, so both are
                            // tested and the callback never receives a null one.
                            if (r.failed || r.image.isNull())
                                callback(std::nullopt);
                            else
                                callback(r.image);
                        });
}

// Same request as GetRoutePicture under a second name; a change there applies to both.
void WebExecutor::GetRouteImage(const QString &pictureAddress, const QString &token, QObject *context,
                                PictureCallback callback)
{
    GetRoutePicture(pictureAddress, token, context, std::move(callback));
}

// ---- Building addresses

std::optional<QString> WebExecutor::StudioUrl(QLatin1String name, const QueryParameters &parameters) const
{
    const QString base = GetBaseURL();
    if (base.isEmpty()) {
        qCWarning(Platform::lcWeb).noquote() << "No studio address for" << name;
        // SendGet and DefaultPostRequest accept this nullopt and answer the caller with a failure,
        // so nothing needs to be reported here.
        return std::nullopt;
    }
    // A null token is left out like any null value. If it was the only parameter, the result is
    // nullopt and the request is not sent; an empty but non-null token still goes out as "token=".
    return UrlCreator::GetCombinedGetUrl(base + name, parameters);
}

std::optional<QString> WebExecutor::CloudUrl(QLatin1String path, const QueryParameters &parameters) const
{
    return UrlCreator::GetCombinedGetUrl(_cloudBaseUrl + path, parameters);
}

void WebExecutor::StudioGet(QLatin1String name, const QueryParameters &parameters, QObject *context,
                            GetCallback callback, GetKind kind)
{
    SendGet(StudioUrl(name, parameters), kind, context, std::move(callback));
}

// The token goes into the query as with a GET, so the JSON body holds the record alone.
void WebExecutor::StudioPost(QLatin1String name, const QString &token, const QByteArray &json, QObject *context,
                             PostCallback callback)
{
    DefaultPostRequest(StudioUrl(name, {{Field::Token, token}}), json, context, std::move(callback));
}

// ---- Connection and session

void WebExecutor::Disconnect(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::Disconnect, {{Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::Release(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::Release, {{Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::GetCurrentState(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetCurrentState, {{Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::GetSettings(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetSettings, {{Field::Token, token}}, context, std::move(callback));
}

// Sends the whole record, not just what changed, so the caller must fill in every field. The log
// line shows the record but not the token.
void WebExecutor::SetSettings(const Models::Setting &settings, const QString &token, QObject *context,
                              PostCallback callback)
{
    qCDebug(Platform::lcWeb).noquote() << "Settings" << settings.ToJson();
    StudioPost(Post::SetSettings, token, Models::ToJsonBytes(settings), context, std::move(callback));
}

// ---- Class control

void WebExecutor::IpClick(const QString &button, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(IpClickName, {{Field::Button, button}, {Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::CoClick(const QString &button, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::CoClick, {{Field::Button, button}, {Field::Token, token}}, context, std::move(callback));
}

// The number is sent unchanged, in plain digits without grouping. VolumeFromSlider is the method
// that brings a slider position into the range from 0 to 100.
void WebExecutor::IpSetVolume(int volume, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::IpSetVolume, {{Field::Volume, QString::number(volume)}, {Field::Token, token}}, context,
              std::move(callback));
}

void WebExecutor::CoSetVolume(int volume, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::CoSetVolume, {{Field::Volume, QString::number(volume)}, {Field::Token, token}}, context,
              std::move(callback));
}

void WebExecutor::CoSetHCPMode(int ftp, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::CoSetHCPMode, {{Field::Ftp, QString::number(ftp)}, {Field::Token, token}}, context,
              std::move(callback));
}

void WebExecutor::CoGetTeams(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::CoGetTeams, {{Field::Token, token}}, context, std::move(callback));
}

// Unlike the other posts, this one turns on emptyTextAsNull for its body. Dropping the option
// would change what is sent for bikes with empty texts.
void WebExecutor::SetTeamBikes(const Models::TeamBikeList &teams, const QString &token, QObject *context,
                               PostCallback callback)
{
    StudioPost(Post::CoSetTeams, token, Models::ToJsonBytes(teams, Models::WriteOptions{.emptyTextAsNull = true}),
               context, std::move(callback));
}

void WebExecutor::SetGauge(const QString &gauge, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::SetGauge, {{Field::Gauge, gauge}, {Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::GetPopupScriptClosed(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::IpClosePopup, {{Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::AutoEndPopup(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::AutoEndPopupConfirm, {{Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::VideoFailedClose(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::VideoFailed, {{Field::Token, token}}, context, std::move(callback));
}

// ---- Rider visibility

void WebExecutor::GetHideShowUsers(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetHideShowUsers, {{Field::Token, token}}, context, std::move(callback));
}

// Changes a single rider and posts that rider's record; SetHideShowUsers below changes all of them
// with one flag in the query.
void WebExecutor::SetHideShowUser(const Models::HideShowUsers &user, const QString &token, QObject *context,
                                  PostCallback callback)
{
    StudioPost(Post::SetHideShowUser, token, user.ToJson().toUtf8(), context, std::move(callback));
}

void WebExecutor::SetHideShowUsers(bool isActive, const QString &token, QObject *context, GetCallback callback)
{
    // The flag is written with a capital letter, as in "IsActive=True", and not in the lower-case
    // form that JSON uses.
    StudioGet(Get::SetHideShowUsers,
              {{Field::IsActive, isActive ? QStringLiteral("True") : QStringLiteral("False")}, {Field::Token, token}},
              context, std::move(callback));
}

void WebExecutor::HideBookedUsers(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::HideBookedUsers, {{Field::Token, token}}, context, std::move(callback));
}

// ---- Content library

void WebExecutor::GetInstructors(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetInstructors, {{Field::Token, token}}, context, std::move(callback));
}

// An empty instructor and a null one differ: the empty text is sent as "instructor=", the null one
// drops the parameter altogether. The same holds for the video and music lists.
void WebExecutor::GetRoutes(const QString &instructor, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetRoutes, {{Field::Instructor, instructor}, {Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::GetVideos(const QString &instructor, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetVideos, {{Field::Instructor, instructor}, {Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::GetMusic(const QString &instructor, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetMusic, {{Field::Instructor, instructor}, {Field::Token, token}}, context, std::move(callback));
}

// Token and instructor come first here, whereas the list requests take the instructor before the
// token. All three are QString, so a swapped pair compiles and only shows as a wrong request.
void WebExecutor::SelectRoute(const QString &token, const QString &instructor, const QString &routeName,
                              QObject *context, GetCallback callback)
{
    StudioGet(Get::SelectRoute, {{Field::Instructor, instructor}, {Field::Token, token}, {Field::RouteName, routeName}},
              context, std::move(callback));
}

void WebExecutor::SelectVideo(const QString &token, const QString &instructor, const QString &videoName,
                              QObject *context, GetCallback callback)
{
    StudioGet(Get::SelectVideo, {{Field::Instructor, instructor}, {Field::Token, token}, {Field::VideoName, videoName}},
              context, std::move(callback));
}

void WebExecutor::SelectMusic(const QString &token, const QString &instructor, const QString &musicName,
                              QObject *context, GetCallback callback)
{
    StudioGet(Get::SelectMusic, {{Field::Instructor, instructor}, {Field::Token, token}, {Field::MusicName, musicName}},
              context, std::move(callback));
}

// The kind is sent as given; FavouriteType has the expected spellings, for example "Route" for a
// profile. Here the token comes after the other texts, unlike in the select methods.
void WebExecutor::SetFavorite(const QString &instructor, const QString &name, const QString &favoriteType,
                              const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::SetFavorite,
              {{Field::Instructor, instructor},
               {Field::Name, name},
               {Field::FavoriteType, favoriteType},
               {Field::Token, token}},
              context, std::move(callback));
}

void WebExecutor::StopRoute(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::StopProfile, {{Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::StopVideo(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::StopVideo, {{Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::StopMusic(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::StopMusic, {{Field::Token, token}}, context, std::move(callback));
}

// Uses the long kind, as do the three narrower updates below: the wait is governed by the longGet
// timeout, and a failure, even a 400, arrives as a description instead of the machine's own text.
void WebExecutor::UpdateAll(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::UpdateAll, {{Field::Token, token}}, context, std::move(callback), GetKind::Long);
}

void WebExecutor::UpdateVideos(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::UpdateVideos, {{Field::Token, token}}, context, std::move(callback), GetKind::Long);
}

void WebExecutor::UpdateMusic(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::UpdateMusic, {{Field::Token, token}}, context, std::move(callback), GetKind::Long);
}

void WebExecutor::UpdateRoutes(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::UpdateRoutes, {{Field::Token, token}}, context, std::move(callback), GetKind::Long);
}

// ---- Second screen

void WebExecutor::GetCurrentExternalState(const QString &token, int id, QObject *context, GetCallback callback)
{
    // The id picks the screen and is always sent, 0 included, since a number can't be left out as
    // a null text can.
    StudioGet(Get::GetCurrentExternalState, {{Field::Token, token}, {Field::id, QString::number(id)}}, context,
              std::move(callback));
}

void WebExecutor::GetExternalScreens(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetExternalScreens, {{Field::Token, token}}, context, std::move(callback));
}

// ---- Booking and riders

void WebExecutor::GetSchedules(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetSchedules, {{Field::Token, token}}, context, std::move(callback));
}

// The session's id is sent under the key "id" here, while the session requests below use
// "sessionid".
void WebExecutor::DeleteSchedule(const QString &sessionID, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::DeleteSchedule, {{Field::ScheduleID, sessionID}, {Field::Token, token}}, context,
              std::move(callback));
}

void WebExecutor::GetSessions(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetSessions, {{Field::Token, token}}, context, std::move(callback));
}

// The date is passed on as the caller wrote it, and escaping is all that happens to it: "1/2" is
// sent as "1%2F2".
void WebExecutor::GetSessionsDetails(const QString &date, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetSessionsDetails, {{Field::Date, date}, {Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::GetSessionBookings(const QString &sessionID, const QString &token, QObject *context,
                                     GetCallback callback)
{
    StudioGet(Get::GetSessionBookings, {{Field::SessionID, sessionID}, {Field::Token, token}}, context,
              std::move(callback));
}

void WebExecutor::GetSessionBikes(const QString &sessionID, const QString &token, QObject *context,
                                  GetCallback callback)
{
    StudioGet(Get::GetSessionBikes, {{Field::SessionID, sessionID}, {Field::Token, token}}, context,
              std::move(callback));
}

// Leaves out the session id completely instead of sending an empty one, so the machine can tell
// this request from the one for a given session.
void WebExecutor::GetSessionBikes(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetSessionBikes, {{Field::Token, token}}, context, std::move(callback));
}

void WebExecutor::CancelBooking(const QString &token, int bookingId, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetCancelBooking, {{Field::BookingID, QString::number(bookingId)}, {Field::Token, token}}, context,
              std::move(callback));
}

// Being a number, the phone number loses leading zeros and can't hold a "+": 0123 typed by a rider
// is sent as "123". Its unsigned 64-bit type has room for 19 digits of any value.
void WebExecutor::ConfirmPhone(quint64 phoneNumber, const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::ConfirmPhone, {{Field::PhoneNumber, QString::number(phoneNumber)}, {Field::Token, token}}, context,
              std::move(callback));
}

// Same request name as the shorter overload, with the session and bike added. A null session or
// bike is dropped from the query, which then comes closer to that shorter form.
void WebExecutor::ConfirmPhone(quint64 phoneNumber, const QString &sessionID, const QString &bikeID,
                               const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::ConfirmPhone,
              {{Field::PhoneNumber, QString::number(phoneNumber)},
               {Field::SessionID, sessionID},
               {Field::BikeID, bikeID},
               {Field::Token, token}},
              context, std::move(callback));
}

// The caller learns only whether the booking was accepted; the reason for a refusal is in the log.
void WebExecutor::ConfirmBooking(const Models::BookingModel &booking, const QString &token, QObject *context,
                                 PostCallback callback)
{
    StudioPost(Post::ConfirmBooking, token, Models::ToJsonBytes(booking), context, std::move(callback));
}

void WebExecutor::GetLocationBelts(const QString &token, QObject *context, GetCallback callback)
{
    StudioGet(Get::GetLocationBelts, {{Field::Token, token}}, context, std::move(callback));
}

// ---- Cloud

void WebExecutor::GetLocationNetwork(const QString &email, const QString &password, QObject *context,
                                     GetCallback callback)
{
    SendGet(CloudUrl(Get::GetLocationNetwork, {{Field::InstructorEmail, email}, {Field::Password, password}}),
            GetKind::Default, context, std::move(callback));
}

// Asks the same cloud request as the login, but identifies the caller by device instead of by
// password. The text goes under the plural key although the parameter's name is singular.
void WebExecutor::GetUpdateLocation(const QString &locationId, const QString &deviceID, QObject *context,
                                    GetCallback callback)
{
    qCDebug(Platform::lcWeb) << "Get updated locations";
    SendGet(CloudUrl(Get::GetLocationNetwork, {{Field::DeviceID, deviceID}, {Field::LocationIDs, locationId}}),
            GetKind::Default, context, std::move(callback));
}

// Names the person, the device and the location in one request. A null text among them is left out
// without stopping the request, so callers should have all three at hand.
void WebExecutor::RequestRemoteControlAccess(const QString &email, const QString &deviceID, const QString &locationID,
                                             QObject *context, GetCallback callback)
{
    SendGet(CloudUrl(Get::RequestRemoteControlAccess,
                     {{Field::InstructorEmail, email}, {Field::DeviceID, deviceID}, {Field::LocationID, locationID}}),
            GetKind::Default, context, std::move(callback));
}

// Needs only the device id. If that is null no query remains, and the callback gets "Invalid
// address" without anything being sent.
void WebExecutor::ResetRemoteControlAccess(const QString &deviceID, QObject *context, GetCallback callback)
{
    SendGet(CloudUrl(Get::ResetRemoteControlAccess, {{Field::DeviceID, deviceID}}), GetKind::Default, context,
            std::move(callback));
}

// ---- Typed answers

void WebExecutor::GetCurrentState(const QString &token, QObject *context,
                                  AnswerCallback<Models::ResponseGetScreenState> callback)
{
    GetCurrentState(token, context, Typed(std::move(callback)));
}

void WebExecutor::GetSettings(const QString &token, QObject *context, AnswerCallback<Models::ResponseSettings> callback)
{
    GetSettings(token, context, Typed(std::move(callback), Reading::WithData));
}

void WebExecutor::CoGetTeams(const QString &token, QObject *context,
                             AnswerCallback<Models::ResponseTeamBikeList> callback)
{
    CoGetTeams(token, context, Typed(std::move(callback)));
}

void WebExecutor::GetHideShowUsers(const QString &token, QObject *context,
                                   AnswerCallback<Models::HideShowResponse> callback)
{
    GetHideShowUsers(token, context, Typed(std::move(callback)));
}

void WebExecutor::GetInstructors(const QString &token, QObject *context,
                                 AnswerCallback<Models::GetInstructorResponse> callback)
{
    GetInstructors(token, context, Typed(std::move(callback)));
}

void WebExecutor::GetRoutes(const QString &instructor, const QString &token, QObject *context,
                            AnswerCallback<Models::ResponseRoutes> callback)
{
    GetRoutes(instructor, token, context, Typed(std::move(callback)));
}

void WebExecutor::GetVideos(const QString &instructor, const QString &token, QObject *context,
                            AnswerCallback<Models::GetVideoResponse> callback)
{
    GetVideos(instructor, token, context, Typed(std::move(callback)));
}

void WebExecutor::GetMusic(const QString &instructor, const QString &token, QObject *context,
                           AnswerCallback<Models::GetMusicResponse> callback)
{
    GetMusic(instructor, token, context, Typed(std::move(callback)));
}

void WebExecutor::UpdateAll(const QString &token, QObject *context, AnswerCallback<Models::UpdateResponse> callback)
{
    UpdateAll(token, context, Typed(std::move(callback)));
}

void WebExecutor::UpdateVideos(const QString &token, QObject *context, AnswerCallback<Models::UpdateResponse> callback)
{
    UpdateVideos(token, context, Typed(std::move(callback)));
}

void WebExecutor::UpdateMusic(const QString &token, QObject *context, AnswerCallback<Models::UpdateResponse> callback)
{
    UpdateMusic(token, context, Typed(std::move(callback)));
}

void WebExecutor::UpdateRoutes(const QString &token, QObject *context, AnswerCallback<Models::UpdateResponse> callback)
{
    UpdateRoutes(token, context, Typed(std::move(callback)));
}

void WebExecutor::GetCurrentExternalState(const QString &token, int id, QObject *context,
                                          AnswerCallback<Models::SecondScreenResponse> callback)
{
    GetCurrentExternalState(token, id, context, Typed(std::move(callback), Reading::WithData));
}

void WebExecutor::GetSchedules(const QString &token, QObject *context,
                               AnswerCallback<Models::ResponseSchedules> callback)
{
    GetSchedules(token, context, Typed(std::move(callback)));
}

void WebExecutor::GetSessions(const QString &token, QObject *context, AnswerCallback<Models::ResponseSessions> callback)
{
    GetSessions(token, context, Typed(std::move(callback)));
}

void WebExecutor::GetSessionsDetails(const QString &date, const QString &token, QObject *context,
                                     AnswerCallback<Models::ResponseSessions> callback)
{
    GetSessionsDetails(date, token, context, Typed(std::move(callback)));
}

void WebExecutor::GetSessionBookings(const QString &sessionID, const QString &token, QObject *context,
                                     AnswerCallback<Models::ResponseSessionDetails> callback)
{
    GetSessionBookings(sessionID, token, context, Typed(std::move(callback)));
}

void WebExecutor::GetSessionBikes(const QString &sessionID, const QString &token, QObject *context,
                                  AnswerCallback<Models::ResponseBookingBike> callback)
{
    GetSessionBikes(sessionID, token, context, Typed(std::move(callback)));
}

void WebExecutor::GetSessionBikes(const QString &token, QObject *context,
                                  AnswerCallback<Models::ResponseBookingBike> callback)
{
    GetSessionBikes(token, context, Typed(std::move(callback)));
}

void WebExecutor::ConfirmPhone(quint64 phoneNumber, const QString &token, QObject *context,
                               AnswerCallback<Models::ResponseConfirmPhone> callback)
{
    ConfirmPhone(phoneNumber, token, context, Typed(std::move(callback)));
}

void WebExecutor::ConfirmPhone(quint64 phoneNumber, const QString &sessionID, const QString &bikeID,
                               const QString &token, QObject *context,
                               AnswerCallback<Models::ResponseConfirmPhone> callback)
{
    ConfirmPhone(phoneNumber, sessionID, bikeID, token, context, Typed(std::move(callback)));
}

void WebExecutor::GetLocationBelts(const QString &token, QObject *context,
                                   AnswerCallback<Models::ResponseGetHR> callback)
{
    GetLocationBelts(token, context, Typed(std::move(callback)));
}

void WebExecutor::GetLocationNetwork(const QString &email, const QString &password, QObject *context,
                                     AnswerCallback<QList<Models::LocationItem>> callback)
{
    GetLocationNetwork(email, password, context, Typed(std::move(callback)));
}

void WebExecutor::GetUpdateLocation(const QString &locationId, const QString &deviceID, QObject *context,
                                    AnswerCallback<QList<Models::LocationItem>> callback)
{
    GetUpdateLocation(locationId, deviceID, context, Typed(std::move(callback)));
}

}  // namespace Tobrin::Pelmora::RC::Web
