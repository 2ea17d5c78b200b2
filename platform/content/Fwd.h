#pragma once
// Forward declarations of the content registry's types.

namespace platform {
class ContentHandleBase;
template <class T>
class ContentHandle;
struct AssetReference;
struct Content;
struct Resources;
struct TextAsset;
enum class AsyncOperationStatus;
}  // namespace platform
