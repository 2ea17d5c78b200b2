/*
 * Lets a header name these types in pointers, references and function signatures without including
 * their headers; code that calls a member, copies a record or uses Service<I>::Get still needs the
 * full definition.
 */
#pragma once
// Forward declarations of the outside-service interfaces and their records.

namespace platform::services {

template <class I>
class Service;
class PendingAnswers;

class IPurchasing;
class IStoreListener;
struct Product;
struct ProductMetadata;

class IAdMediation;
struct AdInfo;
struct AdReward;
struct SdkConfiguration;

class IAnalyticsService;
class IAttributionService;
class IBufferedAnalyticsService;
class IAdvertisingIdentifier;
struct AnalyticsParameter;
struct Revenue;

class ICrashReporting;
class IStoreUpdate;
class IReview;
class ILocalNotifications;

class ISocialLogin;
struct SocialAccessToken;
struct SocialLoginResult;
struct SocialGraphResult;

}  // namespace platform::services
