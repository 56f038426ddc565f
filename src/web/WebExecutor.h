// SPDX-License-Identifier: Apache-2.0
// The one HTTP component: addressing of the studio machine, the proxy and the cloud, the four request kinds, and one
// method per request of the studio machine and the cloud.
#pragma once

#include "platform/HttpTransport.h"
#include "web/Answer.h"
#include "web/UrlCreator.h"
#include "web/models/BookingRecords.h"
#include "web/models/ClassStateRecords.h"
#include "web/models/ContentRecords.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace Tobrin::Pelmora::RC::Web {

class WebExecutor : public QObject {
    Q_OBJECT
  public:
    // GET: the answer text and the success flag. POST: the success flag only. Picture: the image, or nothing.
    // A request whose answer carries a record also takes an AnswerCallback of that record: the same answer, read.
    using GetCallback = std::function<void(const QString &text, bool ok)>;
    using PostCallback = std::function<void(bool ok)>;
    using PictureCallback = std::function<void(const std::optional<QImage> &image)>;

    static constexpr int DefaultTimeoutSeconds = 10;
    static constexpr int LongTimeoutSeconds = 300;
    static constexpr int PostTimeoutSeconds = 10;
    static constexpr int PictureTimeoutSeconds = 30;
    static constexpr int StudioPort = 8973;

    struct Timeouts {
        double get = DefaultTimeoutSeconds;
        double longGet = LongTimeoutSeconds;
        double post = PostTimeoutSeconds;
        double picture = PictureTimeoutSeconds;
    };

    // The transport must outlive the executor. proxyBaseUrl ends with "/", cloudBaseUrl with "api/apps/".
    explicit WebExecutor(Platform::HttpTransport &transport,
                         const QString &proxyBaseUrl = QStringLiteral(PELMORA_PROXY_URL),
                         const QString &cloudBaseUrl = QStringLiteral(PELMORA_CLOUD_URL), QObject *parent = nullptr);
    ~WebExecutor() override;

    void SetTimeouts(const Timeouts &timeouts) { _timeouts = timeouts; }
    const Timeouts &GetTimeouts() const { return _timeouts; }

    // The slider position 0..1 as the "volume" value 0..100: rounded to the nearest integer, a half to the even one.
    static int VolumeFromSlider(double position);

    // "http://" + host + ":8973/" for an IPv4 address, an IPv6 address (bracketed) or a host name; nullopt for
    // anything else.
    static std::optional<QString> StudioBaseUrl(const QString &address);

    // ---- Addressing

    QString GetBaseURL() const { return _isPublicIP ? _ipPublicUrl : _ipBaseUrl; }
    QString IPBaseUrl() const { return _ipBaseUrl; }
    QString IPPublicUrl() const { return _ipPublicUrl; }
    QString CloudBaseUrl() const { return _cloudBaseUrl; }
    QString LocationID() const { return _locationID; }
    bool IsPublicIP() const { return _isPublicIP; }
    void SetIsPublicIP(bool isPublic) { _isPublicIP = isPublic; }

    // Sets the studio machine's address. An address that is not an IP address or host name clears it (every studio
    // request then fails until a good one is set) and returns false.
    bool SetBaseIP(const QString &ip);
    // The proxy's "connect" always carries "locationId": an unset (null) id is sent as the empty text.
    void SetLocationID(const QString &locationId)
    {
        _locationID = locationId.isNull() ? QStringLiteral("") : locationId;
    }

    // Sets the studio address as SetBaseIP does, then sends "connect"; the answer is the token as a JSON string.
    void Connect(const QString &ip, QObject *context, GetCallback callback);
    // Sends "connect" again to the current address (or the proxy with the location id).
    void Connect(QObject *context, GetCallback callback);

    // ---- Request kinds. A context that is destroyed before the answer drops the callback; a null context never does.
    // A url of nullopt (no address could be built) fails through the callback without sending anything.

    void DefaultGetRequest(const std::optional<QString> &url, QObject *context, GetCallback callback);
    void LongTimeoutGetRequest(const std::optional<QString> &url, QObject *context, GetCallback callback);
    void DefaultPostRequest(const std::optional<QString> &url, const QByteArray &json, QObject *context,
                            PostCallback callback);
    // An address beginning with http:// or https:// is fetched unchanged; any other is taken relative to the base
    // address with "token" added to its query.
    void GetRoutePicture(const QString &pictureAddress, const QString &token, QObject *context,
                         PictureCallback callback);
    // The address GetRoutePicture fetches; nullopt when there is no base address for a relative one.
    std::optional<QString> PictureUrl(const QString &pictureAddress, const QString &token) const;

    // ---- Connection and session

    void Disconnect(const QString &token, QObject *context, GetCallback callback);
    void Release(const QString &token, QObject *context, GetCallback callback);
    void GetCurrentState(const QString &token, QObject *context, GetCallback callback);
    void GetCurrentState(const QString &token, QObject *context,
                         AnswerCallback<Models::ResponseGetScreenState> callback);
    void GetSettings(const QString &token, QObject *context, GetCallback callback);
    void GetSettings(const QString &token, QObject *context, AnswerCallback<Models::ResponseSettings> callback);
    void SetSettings(const Models::Setting &settings, const QString &token, QObject *context, PostCallback callback);

    // ---- Class control

    void IpClick(const QString &button, const QString &token, QObject *context, GetCallback callback);
    void CoClick(const QString &button, const QString &token, QObject *context, GetCallback callback);
    void IpSetVolume(int volume, const QString &token, QObject *context, GetCallback callback);
    void CoSetVolume(int volume, const QString &token, QObject *context, GetCallback callback);
    void CoSetHCPMode(int ftp, const QString &token, QObject *context, GetCallback callback);
    void CoGetTeams(const QString &token, QObject *context, GetCallback callback);
    void CoGetTeams(const QString &token, QObject *context, AnswerCallback<Models::ResponseTeamBikeList> callback);
    // Body: the list with every empty text written as null.
    void SetTeamBikes(const Models::TeamBikeList &teams, const QString &token, QObject *context, PostCallback callback);
    void SetGauge(const QString &gauge, const QString &token, QObject *context, GetCallback callback);
    void GetPopupScriptClosed(const QString &token, QObject *context, GetCallback callback);
    void AutoEndPopup(const QString &token, QObject *context, GetCallback callback);
    void VideoFailedClose(const QString &token, QObject *context, GetCallback callback);

    // ---- Rider visibility

    void GetHideShowUsers(const QString &token, QObject *context, GetCallback callback);
    void GetHideShowUsers(const QString &token, QObject *context, AnswerCallback<Models::HideShowResponse> callback);
    void SetHideShowUser(const Models::HideShowUsers &user, const QString &token, QObject *context,
                         PostCallback callback);
    void SetHideShowUsers(bool isActive, const QString &token, QObject *context, GetCallback callback);
    void HideBookedUsers(const QString &token, QObject *context, GetCallback callback);

    // ---- Content library

    void GetInstructors(const QString &token, QObject *context, GetCallback callback);
    void GetInstructors(const QString &token, QObject *context, AnswerCallback<Models::GetInstructorResponse> callback);
    void GetRoutes(const QString &instructor, const QString &token, QObject *context, GetCallback callback);
    void GetRoutes(const QString &instructor, const QString &token, QObject *context,
                   AnswerCallback<Models::ResponseRoutes> callback);
    void GetVideos(const QString &instructor, const QString &token, QObject *context, GetCallback callback);
    void GetVideos(const QString &instructor, const QString &token, QObject *context,
                   AnswerCallback<Models::GetVideoResponse> callback);
    void GetMusic(const QString &instructor, const QString &token, QObject *context, GetCallback callback);
    void GetMusic(const QString &instructor, const QString &token, QObject *context,
                  AnswerCallback<Models::GetMusicResponse> callback);
    void SelectRoute(const QString &token, const QString &instructor, const QString &routeName, QObject *context,
                     GetCallback callback);
    void SelectVideo(const QString &token, const QString &instructor, const QString &videoName, QObject *context,
                     GetCallback callback);
    void SelectMusic(const QString &token, const QString &instructor, const QString &musicName, QObject *context,
                     GetCallback callback);
    void SetFavorite(const QString &instructor, const QString &name, const QString &favoriteType, const QString &token,
                     QObject *context, GetCallback callback);
    void StopRoute(const QString &token, QObject *context, GetCallback callback);
    void StopVideo(const QString &token, QObject *context, GetCallback callback);
    void StopMusic(const QString &token, QObject *context, GetCallback callback);
    void UpdateAll(const QString &token, QObject *context, GetCallback callback);
    void UpdateAll(const QString &token, QObject *context, AnswerCallback<Models::UpdateResponse> callback);
    void UpdateVideos(const QString &token, QObject *context, GetCallback callback);
    void UpdateVideos(const QString &token, QObject *context, AnswerCallback<Models::UpdateResponse> callback);
    void UpdateMusic(const QString &token, QObject *context, GetCallback callback);
    void UpdateMusic(const QString &token, QObject *context, AnswerCallback<Models::UpdateResponse> callback);
    void UpdateRoutes(const QString &token, QObject *context, GetCallback callback);
    void UpdateRoutes(const QString &token, QObject *context, AnswerCallback<Models::UpdateResponse> callback);
    void GetRouteImage(const QString &pictureAddress, const QString &token, QObject *context, PictureCallback callback);

    // ---- Second screen

    void GetCurrentExternalState(const QString &token, int id, QObject *context, GetCallback callback);
    void GetCurrentExternalState(const QString &token, int id, QObject *context,
                                 AnswerCallback<Models::SecondScreenResponse> callback);
    void GetExternalScreens(const QString &token, QObject *context, GetCallback callback);

    // ---- Booking and riders

    void GetSchedules(const QString &token, QObject *context, GetCallback callback);
    void GetSchedules(const QString &token, QObject *context, AnswerCallback<Models::ResponseSchedules> callback);
    void DeleteSchedule(const QString &sessionID, const QString &token, QObject *context, GetCallback callback);
    void GetSessions(const QString &token, QObject *context, GetCallback callback);
    void GetSessions(const QString &token, QObject *context, AnswerCallback<Models::ResponseSessions> callback);
    void GetSessionsDetails(const QString &date, const QString &token, QObject *context, GetCallback callback);
    void GetSessionsDetails(const QString &date, const QString &token, QObject *context,
                            AnswerCallback<Models::ResponseSessions> callback);
    void GetSessionBookings(const QString &sessionID, const QString &token, QObject *context, GetCallback callback);
    void GetSessionBookings(const QString &sessionID, const QString &token, QObject *context,
                            AnswerCallback<Models::ResponseSessionDetails> callback);
    void GetSessionBikes(const QString &sessionID, const QString &token, QObject *context, GetCallback callback);
    void GetSessionBikes(const QString &sessionID, const QString &token, QObject *context,
                         AnswerCallback<Models::ResponseBookingBike> callback);
    void GetSessionBikes(const QString &token, QObject *context, GetCallback callback);
    void GetSessionBikes(const QString &token, QObject *context, AnswerCallback<Models::ResponseBookingBike> callback);
    void CancelBooking(const QString &token, int bookingId, QObject *context, GetCallback callback);
    void ConfirmPhone(quint64 phoneNumber, const QString &token, QObject *context, GetCallback callback);
    void ConfirmPhone(quint64 phoneNumber, const QString &token, QObject *context,
                      AnswerCallback<Models::ResponseConfirmPhone> callback);
    void ConfirmPhone(quint64 phoneNumber, const QString &sessionID, const QString &bikeID, const QString &token,
                      QObject *context, GetCallback callback);
    void ConfirmPhone(quint64 phoneNumber, const QString &sessionID, const QString &bikeID, const QString &token,
                      QObject *context, AnswerCallback<Models::ResponseConfirmPhone> callback);
    void ConfirmBooking(const Models::BookingModel &booking, const QString &token, QObject *context,
                        PostCallback callback);
    void GetLocationBelts(const QString &token, QObject *context, GetCallback callback);
    void GetLocationBelts(const QString &token, QObject *context, AnswerCallback<Models::ResponseGetHR> callback);

    // ---- Cloud

    void GetLocationNetwork(const QString &email, const QString &password, QObject *context, GetCallback callback);
    void GetLocationNetwork(const QString &email, const QString &password, QObject *context,
                            AnswerCallback<QList<Models::LocationItem>> callback);
    void GetUpdateLocation(const QString &locationId, const QString &deviceID, QObject *context, GetCallback callback);
    void GetUpdateLocation(const QString &locationId, const QString &deviceID, QObject *context,
                           AnswerCallback<QList<Models::LocationItem>> callback);
    void RequestRemoteControlAccess(const QString &email, const QString &deviceID, const QString &locationID,
                                    QObject *context, GetCallback callback);
    void ResetRemoteControlAccess(const QString &deviceID, QObject *context, GetCallback callback);

  private:
    enum class GetKind { Default, Long };

    // GetBaseURL() + name + query; nullopt when there is no studio address or no parameter value.
    std::optional<QString> StudioUrl(QLatin1String name, const Helpers::QueryParameters &parameters) const;
    std::optional<QString> CloudUrl(QLatin1String fullAddress, const Helpers::QueryParameters &parameters) const;
    void StudioGet(QLatin1String name, const Helpers::QueryParameters &parameters, QObject *context,
                   GetCallback callback, GetKind kind = GetKind::Default);
    void StudioPost(QLatin1String name, const QString &token, const QByteArray &json, QObject *context,
                    PostCallback callback);
    void SendGet(const std::optional<QString> &url, GetKind kind, QObject *context, GetCallback callback);
    void SendConnect(QObject *context, GetCallback callback);
    // Runs fn after the current call has returned, unless the context is gone by then.
    void Later(QObject *context, std::function<void()> fn);

    Platform::HttpTransport &_transport;
    QString _ipBaseUrl;
    const QString _ipPublicUrl;
    const QString _cloudBaseUrl;
    QString _locationID = QStringLiteral("");
    bool _isPublicIP = false;
    Timeouts _timeouts;
};

}  // namespace Tobrin::Pelmora::RC::Web
