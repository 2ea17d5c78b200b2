/*
 * Lets a header name the framework's types in pointers, references and signatures without
 * including their definitions; code that creates one, derives from it or calls its members still
 * needs the full header.
 */
#pragma once
// Forward declarations of the entity framework.

namespace platform::ecs {

class IComponent;
struct ComponentType;
struct ContextInfo;
class Entity;
class Matcher;
struct TriggerOnEvent;
class GroupBase;
template <class TEntity>
class Group;
// Declared ahead of the alias, which is the same type under a second name, so overloads cannot
// tell the two apart.
class ContextBase;
using IContext = ContextBase;
template <class TEntity>
class Context;
template <class TEntity>
class Collector;
class IEntityIndex;
template <class TEntity, class TKey>
class PrimaryEntityIndex;
template <class TEntity, class TKey>
class MultiEntityIndex;
class ISystem;
class IInitializeSystem;
class IExecuteSystem;
class ICleanupSystem;
class ITearDownSystem;
class IReactiveSystem;
template <class TEntity>
class ReactiveSystem;
class Systems;
class Feature;

}  // namespace platform::ecs
