#!/usr/bin/env python3
"""Writes the entity code of every context from its component table.

One table per context (``<Context>.table``) lists the context's components; for each context
this writes, into the output folder:

  <X>Components.h        the component classes (and listener interfaces of its events)
  <X>ComponentsLookup.h  component indices, TotalComponents, componentNames, componentTypes
  <X>Entity.h            <X>Entity with the entity-side accessors
  <X>Matcher.h           <X>Matcher with one cached matcher per component
  <X>ContextBase.h       <X>ContextBase with the context-side accessors of unique components
  <X>Context.h           <X>Context, or the include of the hand-written one
  <X>Generated.cpp       lookup tables, the context constructor, the set operations
  <X>EventSystems.h/.cpp the event systems of its event components and the feature <X>EventSystems
                         (given --root-class and --root-header: the systems are built with the root)
and Fwd.h, forward declarations of every context and entity class.

Table format (``#`` starts a comment; blank lines are ignored):

  context Assets                          the context's name (also the file's name)
  include "core/records/Foo.h"            a header the component classes need
  forward class ConfigurableRoot          a class fields only point to, declared in the namespace
  handwritten "core/contexts/XContext.h"  XContext is written by hand, deriving from XContextBase
  component <full type name> <kind> [index=N] [header="path"] [event=self|any]
      <field>: <C++ type>                 one line per field, in declaration order
      property <field>: <C++ type>        a field written through set_<field>(value)

Kinds: data, flag, unique, unique-flag, listener. Indices follow the ordinal order of the full
type names; index=N only checks that order against the documented index. header= names a
hand-written component class (its fields as listed). event= makes the component an event whose
listeners sit on the entity itself (self) or on any entity of the context (any); its listener
component, <Name>Listener or Any<Name>Listener, must be listed with kind listener.
"""

import argparse
import os
import re
import sys

KINDS = ("data", "flag", "unique", "unique-flag", "listener")

CPP_KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char
char8_t char16_t char32_t class compl concept const consteval constexpr constinit const_cast
continue co_await co_return co_yield decltype default delete do double dynamic_cast else enum
explicit export extern false float for friend goto if inline int long mutable namespace new
noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct
switch template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while xor xor_eq""".split())

# Members of the framework's Entity and Context that generated accessors must not hide.
ENTITY_MEMBERS = set("""totalComponents creationIndex isEnabled contextInfo componentPools
AddComponent RemoveComponent ReplaceComponent GetComponent HasComponent HasComponents
HasAnyComponent GetComponents GetComponentIndices componentCount RemoveAllComponents
GetComponentPool CreateComponent retainCount owners Retain Release Destroy ToString
OnComponentAdded OnComponentRemoved OnComponentReplaced OnEntityReleased""".split())
CONTEXT_MEMBERS = set("""totalComponents contextInfo componentPools count reusableEntitiesCount
retainedEntitiesCount creationIndex HasEntity DestroyAllEntities ResetCreationIndex
ClearComponentPool ClearComponentPools Reset AddEntityIndex GetEntityIndex ToString
CreateEntity GetEntities GetGroup CreateCollector OnEntityCreated OnEntityWillBeDestroyed
OnEntityDestroyed OnGroupCreated Init TearDown""".split())


class TableError(Exception):
    pass


class Field:
    def __init__(self, name, ctype, prop):
        self.name = name
        self.ctype = ctype
        self.prop = prop

    @property
    def arg(self):
        return "new" + self.name[0].upper() + self.name[1:]

    def write(self, target, value):
        if self.prop:
            return f"{target}->set_{self.name}({value});"
        return f"{target}->{self.name} = {value};"


class Component:
    def __init__(self, full, kind, where):
        self.full = full
        self.kind = kind
        self.where = where
        self.fields = []
        self.index_check = None
        self.header = None
        self.event = None
        self.listener_of = None  # the event component, for a listener
        self.listener = None  # the listener component, for an event
        parts = full.split(".")
        self.namespace = parts[:-1]
        self.cls = parts[-1]
        self.name = self.cls[:-len("Component")] if self.cls.endswith("Component") and self.cls != "Component" else self.cls
        self.lower = self.name[0].lower() + self.name[1:]
        self.index = None

    @property
    def cpp(self):
        return "::" + "::".join([NS] + self.namespace + [self.cls])

    @property
    def is_flag(self):
        return self.kind in ("flag", "unique-flag")

    @property
    def is_unique(self):
        return self.kind in ("unique", "unique-flag")


class Table:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.includes = []
        self.forwards = []
        self.handwritten = None
        self.components = []


NS = "game"


def strip_comment(line):
    out, quoted = [], False
    for ch in line:
        if ch == '"':
            quoted = not quoted
        if ch == "#" and not quoted:
            break
        out.append(ch)
    return "".join(out).rstrip()


def unquote(text, where):
    text = text.strip()
    if len(text) < 2 or text[0] != '"' or text[-1] != '"':
        raise TableError(f"{where}: expected a quoted path, got {text!r}")
    return text[1:-1]


IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
FULLNAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\.[A-Za-z_][A-Za-z0-9_]*)*$")


def parse(path):
    table = Table(path)
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        where = f"{path}:{number}"
        line = strip_comment(raw)
        if not line.strip():
            continue
        indented = line[0] in " \t"
        text = line.strip()
        if indented:
            if current is None:
                raise TableError(f"{where}: a field line must follow a component line")
            prop = False
            if text.startswith("property "):
                prop = True
                text = text[len("property "):].strip()
            if ":" not in text:
                raise TableError(f"{where}: expected '<field>: <C++ type>', got {text!r}")
            # A type may hold '::'; the first single colon separates name and type.
            m = re.match(r"^([A-Za-z_][A-Za-z0-9_]*)\s*:(?!:)\s*(.+)$", text)
            if not m:
                raise TableError(f"{where}: expected '<field>: <C++ type>', got {text!r}")
            name, ctype = m.group(1), m.group(2).strip()
            if name in CPP_KEYWORDS:
                raise TableError(f"{where}: field name {name!r} is a C++ keyword")
            if any(fl.name == name for fl in current.fields):
                raise TableError(f"{where}: field {name!r} listed twice")
            arg = Field(name, ctype, prop).arg
            for fl in current.fields:
                if fl.arg == arg:
                    raise TableError(f"{where}: fields {fl.name!r} and {name!r} both give the argument {arg}")
            if current.is_flag or current.kind == "listener":
                raise TableError(f"{where}: a {current.kind} component has no fields to list")
            current.fields.append(Field(name, ctype, prop))
            continue
        current = None
        word, _, rest = text.partition(" ")
        rest = rest.strip()
        if word == "context":
            if table.name is not None:
                raise TableError(f"{where}: context named twice")
            if not IDENT.match(rest):
                raise TableError(f"{where}: bad context name {rest!r}")
            table.name = rest
        elif word == "include":
            table.includes.append(unquote(rest, where))
        elif word == "forward":
            m = re.match(r"^(class|struct)\s+([A-Za-z_][A-Za-z0-9_]*)$", rest)
            if not m:
                raise TableError(f"{where}: expected 'forward class <Name>' or 'forward struct <Name>'")
            table.forwards.append((m.group(1), m.group(2)))
        elif word == "handwritten":
            table.handwritten = unquote(rest, where)
        elif word == "component":
            tokens = rest.split()
            if len(tokens) < 2:
                raise TableError(f"{where}: expected 'component <full type name> <kind> [options]'")
            full, kind = tokens[0], tokens[1]
            if not FULLNAME.match(full):
                raise TableError(f"{where}: bad component type name {full!r}")
            if kind not in KINDS:
                raise TableError(f"{where}: unknown kind {kind!r} (one of {', '.join(KINDS)})")
            current = Component(full, kind, where)
            for opt in tokens[2:]:
                key, eq, value = opt.partition("=")
                if not eq:
                    raise TableError(f"{where}: expected key=value, got {opt!r}")
                if key == "index":
                    if not value.isdigit():
                        raise TableError(f"{where}: index must be a number, got {value!r}")
                    current.index_check = int(value)
                elif key == "header":
                    current.header = unquote(value, where)
                elif key == "event":
                    if value not in ("self", "any"):
                        raise TableError(f"{where}: event must be self or any, got {value!r}")
                    if kind in ("listener",) or current.is_flag:
                        raise TableError(f"{where}: a {kind} component cannot be an event")
                    current.event = value
                else:
                    raise TableError(f"{where}: unknown option {key!r}")
            table.components.append(current)
        else:
            raise TableError(f"{where}: unknown statement {word!r}")
    if table.name is None:
        raise TableError(f"{path}:1: the table must name its context ('context <Name>')")
    stem = os.path.splitext(os.path.basename(path))[0]
    if stem != table.name:
        raise TableError(f"{path}:1: context {table.name!r} must be in a file named {table.name}.table")
    check(table)
    return table


def check(table):
    seen = {}
    for c in table.components:
        if c.full in seen:
            raise TableError(f"{c.where}: component {c.full} already listed at {seen[c.full].where}")
        seen[c.full] = c
        if c.kind in ("data", "unique") and not c.fields:
            raise TableError(f"{c.where}: a {c.kind} component needs at least one field "
                             f"(use kind {'flag' if c.kind == 'data' else 'unique-flag'} for none)")
    names = {}
    for c in table.components:
        if c.name in names:
            raise TableError(f"{c.where}: component name {c.name} is also that of {names[c.name].full}")
        names[c.name] = c
        for n in (c.lower, c.name):
            if n in CPP_KEYWORDS:
                raise TableError(f"{c.where}: accessor {n!r} would be a C++ keyword")
        generated = {c.lower, "has" + c.name, "Add" + c.name, "Replace" + c.name, "Remove" + c.name,
                     "is" + c.name, c.lower + "Component", c.lower + "Entity", "Set" + c.name}
        clash = generated & (ENTITY_MEMBERS | CONTEXT_MEMBERS)
        if clash:
            raise TableError(f"{c.where}: accessor {sorted(clash)[0]} would hide a framework member")
    ordered = sorted(table.components, key=lambda c: c.full)
    for i, c in enumerate(ordered):
        c.index = i
        if c.index_check is not None and c.index_check != i:
            raise TableError(f"{c.where}: {c.full} is documented at index {c.index_check} but the "
                             f"ordinal order of the full type names puts it at {i}")
    table.components = ordered
    events = [c for c in ordered if c.event]
    listeners = [c for c in ordered if c.kind == "listener"]
    for lc in listeners:
        match = None
        for ec in events:
            expected = ("Any" if ec.event == "any" else "") + ec.name + "Listener"
            if lc.name == expected:
                match = ec
        if match is None:
            raise TableError(f"{lc.where}: listener {lc.name} names no event component "
                             f"(expected <Event>Listener for event=self, Any<Event>Listener for event=any)")
        lc.listener_of = match
        match.listener = lc
    for ec in events:
        if ec.listener is None:
            want = ("Any" if ec.event == "any" else "") + ec.name + "ListenerComponent"
            raise TableError(f"{ec.where}: event {ec.name} needs its listener component: "
                             f"component {want} listener")


# ---------------------------------------------------------------------------------------------
# Writing


def header_comment(table):
    return f"// Generated by platform/ecs/gen from {table.name}.table; edit the table, not this file.\n"


def ns_open(parts):
    return "namespace " + "::".join(parts) + " {\n"


def ns_close(parts):
    return "}  // namespace " + "::".join(parts) + "\n"


SCALARS = {"bool", "char", "char16_t", "int", "float", "double", "int8_t", "uint8_t", "int16_t", "uint16_t",
           "int32_t", "uint32_t", "int64_t", "uint64_t", "size_t"}


def param_type(ctype):
    """Scalars and pointers pass by value, everything else by const reference."""
    bare = ctype.replace("std::", "").strip()
    if bare in SCALARS or ctype.endswith("*"):
        return ctype
    return f"const {ctype}&"


def listener_iface(lc):
    return "I" + lc.name


def listener_method(lc):
    return "On" + lc.name[: -len("Listener")]


def listener_field_type(lc):
    return f"std::vector<platform::ecs::ListenerRef<{listener_iface(lc)}>>"


def fields_of(c):
    if c.kind == "listener":
        return [Field("value", listener_field_type(c), False)]
    return c.fields


def params(c):
    return ", ".join(f"{f.ctype} {f.arg}" for f in fields_of(c))


def args(c):
    return ", ".join(f"std::move({f.arg})" for f in fields_of(c))


def write_components(table, inc):
    x = table.name
    out = ["#pragma once\n", header_comment(table), "\n"]
    out.append("#include <cstdint>\n#include <string>\n#include <utility>\n#include <vector>\n\n")
    out.append('#include "platform/base/Ref.h"\n#include "platform/ecs/Component.h"\n'
               '#include "platform/ecs/Listener.h"\n')
    for h in table.includes:
        out.append(f'#include "{h}"\n')
    out.append("\n")
    out.append(ns_open([NS]))
    out.append(f"class {x}Entity;\n")
    for kind, name in table.forwards:
        out.append(f"{kind} {name};\n")
    for lc in (c for c in table.components if c.kind == "listener"):
        ec = lc.listener_of
        sig = ", ".join([f"{x}Entity* entity"] + [f"{param_type(f.ctype)} {f.name}" for f in ec.fields])
        out.append(f"\n// Told of {ec.name} on the next run of its event system.\n")
        out.append(f"class {listener_iface(lc)} : public platform::ecs::EventListener {{\npublic:\n"
                   f"    virtual ~{listener_iface(lc)}() = default;\n")
        out.append(f"    virtual void {listener_method(lc)}({sig}) = 0;\n}};\n")
    out.append(ns_close([NS]))
    hand = [c for c in table.components if c.header]
    if hand:
        out.append("\n")
        for c in hand:
            out.append(f'#include "{c.header}"\n')
    for c in table.components:
        if c.header:
            continue
        parts = [NS] + c.namespace
        out.append("\n" + ns_open(parts))
        out.append(f"class {c.cls} final : public platform::ecs::IComponent {{\n")
        fs = fields_of(c)
        if fs:
            out.append("public:\n")
            for f in fs:
                out.append(f"    {f.ctype} {f.name}{{}};\n")
        out.append("};\n")
        out.append(ns_close(parts))
    return "".join(out)


def write_lookup(table):
    x = table.name
    out = ["#pragma once\n", header_comment(table), "\n"]
    out.append('#include <string>\n#include <vector>\n\n#include "platform/ecs/Component.h"\n\n')
    out.append(ns_open([NS]))
    out.append(f"struct {x}ComponentsLookup {{\n")
    for c in table.components:
        out.append(f"    static constexpr int {c.name} = {c.index};\n")
    out.append(f"\n    static constexpr int TotalComponents = {len(table.components)};\n\n")
    out.append("    // Built on first use, in index order.\n")
    out.append("    static const std::vector<std::string>& componentNames();\n")
    out.append("    static const std::vector<platform::ecs::ComponentType>& componentTypes();\n")
    out.append("};\n")
    out.append(ns_close([NS]))
    return "".join(out)


def write_entity(table, inc):
    x = table.name
    L = f"{x}ComponentsLookup"
    out = ["#pragma once\n", header_comment(table), "\n"]
    out.append("#include <algorithm>\n#include <utility>\n#include <vector>\n\n")
    out.append('#include "platform/ecs/Entity.h"\n')
    out.append(f'#include "{inc}/{x}Components.h"\n#include "{inc}/{x}ComponentsLookup.h"\n\n')
    out.append(ns_open([NS]))
    out.append(f"class {x}Entity : public platform::ecs::Entity {{\npublic:\n")
    first = True
    for c in table.components:
        idx = f"{L}::{c.name}"
        if not first:
            out.append("\n")
        first = False
        if c.is_flag:
            out.append(f"    static {c.cpp}& {c.lower}Component() {{\n"
                       f"        return platform::ecs::SharedFlagInstance<{c.cpp}>();\n    }}\n")
            out.append(f"    bool is{c.name}() const {{ return HasComponent({idx}); }}\n")
            out.append(f"    void set_is{c.name}(bool value) {{\n"
                       f"        if (value == is{c.name}()) return;\n"
                       f"        if (value) {{\n"
                       f"            platform::ecs::ComponentPool& pool = GetComponentPool({idx});\n"
                       f"            platform::ecs::IComponent* component = &{c.lower}Component();\n"
                       f"            if (!pool.empty()) {{\n"
                       f"                component = pool.back();\n"
                       f"                pool.pop_back();\n"
                       f"            }}\n"
                       f"            AddComponent({idx}, component);\n"
                       f"        }} else {{\n"
                       f"            RemoveComponent({idx});\n"
                       f"        }}\n    }}\n")
            continue
        fs = fields_of(c)
        out.append(f"    {c.cpp}* {c.lower}() const {{ return static_cast<{c.cpp}*>(GetComponent({idx})); }}\n")
        out.append(f"    bool has{c.name}() const {{ return HasComponent({idx}); }}\n")
        for op, call in (("Add", "AddComponent"), ("Replace", "ReplaceComponent")):
            out.append(f"    void {op}{c.name}({params(c)}) {{\n"
                       f"        auto* component = CreateComponent<{c.cpp}>({idx});\n")
            for f in fs:
                out.append(f"        {f.write('component', f'std::move({f.arg})')}\n")
            out.append(f"        {call}({idx}, component);\n    }}\n")
        out.append(f"    void Remove{c.name}() {{ RemoveComponent({idx}); }}\n")
        if c.kind == "listener":
            iface = listener_iface(c)
            ref = f"platform::ecs::ListenerRef<{iface}>"
            # Listeners destroyed without removing themselves are dropped on every change, so a
            # new listener at a freed one's address is never mistaken for it.
            prune = "        std::erase_if(listeners, [](const auto& l) { return !l.IsAlive(); });\n"
            out.append(f"    void Add{c.name}({iface}* value) {{\n"
                       f"        std::vector<{ref}> listeners;\n"
                       f"        if (has{c.name}()) listeners = {c.lower}()->value;\n"
                       + prune +
                       f"        listeners.emplace_back(value);\n"
                       f"        Replace{c.name}(std::move(listeners));\n    }}\n")
            out.append(f"    void Remove{c.name}({iface}* value, bool removeComponentWhenEmpty = true) {{\n"
                       f"        std::vector<{ref}> listeners = {c.lower}()->value;\n"
                       + prune +
                       f"        auto it = std::find(listeners.begin(), listeners.end(), {ref}(value));\n"
                       f"        if (it != listeners.end()) listeners.erase(it);\n"
                       f"        if (removeComponentWhenEmpty && listeners.empty()) Remove{c.name}();\n"
                       f"        else Replace{c.name}(std::move(listeners));\n    }}\n")
    out.append("};\n")
    out.append(ns_close([NS]))
    return "".join(out)


def write_matcher(table, inc):
    x = table.name
    L = f"{x}ComponentsLookup"
    out = ["#pragma once\n", header_comment(table), "\n"]
    out.append('#include <initializer_list>\n\n#include "platform/ecs/Matcher.h"\n')
    out.append(f'#include "{inc}/{x}ComponentsLookup.h"\n\n')
    out.append(ns_open([NS]))
    out.append(f"class {x}Matcher {{\npublic:\n")
    for c in table.components:
        out.append(f"    static const platform::ecs::Matcher& {c.name}() {{\n"
                   f"        static const platform::ecs::Matcher matcher = Single({L}::{c.name});\n"
                   f"        return matcher;\n    }}\n")
    if table.components:
        out.append("\n")
    out.append("    static platform::ecs::Matcher AllOf(std::initializer_list<int> indices) {\n"
               "        return platform::ecs::Matcher::AllOf(indices);\n    }\n"
               "    static platform::ecs::Matcher AllOf(std::initializer_list<platform::ecs::Matcher> matchers) {\n"
               "        return platform::ecs::Matcher::AllOf(matchers);\n    }\n"
               "    static platform::ecs::Matcher AnyOf(std::initializer_list<int> indices) {\n"
               "        return platform::ecs::Matcher::AnyOf(indices);\n    }\n"
               "    static platform::ecs::Matcher AnyOf(std::initializer_list<platform::ecs::Matcher> matchers) {\n"
               "        return platform::ecs::Matcher::AnyOf(matchers);\n    }\n")
    if table.components:
        out.append("\nprivate:\n"
                   "    static platform::ecs::Matcher Single(int index) {\n"
                   "        platform::ecs::Matcher matcher = platform::ecs::Matcher::AllOf({index});\n"
                   f"        matcher.set_componentNames(&{L}::componentNames());\n"
                   "        return matcher;\n    }\n")
    out.append("};\n")
    out.append(ns_close([NS]))
    return "".join(out)


def write_context_base(table, inc):
    x = table.name
    out = ["#pragma once\n", header_comment(table), "\n"]
    out.append('#include <utility>\n\n#include "platform/ecs/Context.h"\n')
    out.append(f'#include "{inc}/{x}Entity.h"\n#include "{inc}/{x}Matcher.h"\n\n')
    out.append(ns_open([NS]))
    out.append(f"class {x}ContextBase : public platform::ecs::Context<{x}Entity> {{\npublic:\n")
    out.append(f"    {x}ContextBase();\n")
    for c in (c for c in table.components if c.is_unique):
        out.append("\n")
        out.append(f"    {x}Entity* {c.lower}Entity() {{ return GetGroup({x}Matcher::{c.name}())->GetSingleEntity(); }}\n")
        if c.is_flag:
            out.append(f"    bool is{c.name}() {{ return {c.lower}Entity() != nullptr; }}\n")
            out.append(f"    void set_is{c.name}(bool value) {{\n"
                       f"        {x}Entity* entity = {c.lower}Entity();\n"
                       f"        if (value == (entity != nullptr)) return;\n"
                       f"        if (value) CreateEntity()->set_is{c.name}(true);\n"
                       f"        else entity->Destroy();\n    }}\n")
            continue
        out.append(f"    {c.cpp}* {c.lower}() {{ return Require({c.lower}Entity(), \"{c.name}\")->{c.lower}(); }}\n")
        out.append(f"    bool has{c.name}() {{ return {c.lower}Entity() != nullptr; }}\n")
        out.append(f"    // Misuse error when an entity already has it.\n")
        out.append(f"    {x}Entity* Set{c.name}({params(c)});\n")
        out.append(f"    void Replace{c.name}({params(c)}) {{\n"
                   f"        {x}Entity* entity = {c.lower}Entity();\n"
                   f"        if (entity) entity->Replace{c.name}({args(c)});\n"
                   f"        else Set{c.name}({args(c)});\n    }}\n")
        out.append(f"    // Destroys the whole entity that carries it.\n")
        out.append(f"    void Remove{c.name}() {{ Require({c.lower}Entity(), \"{c.name}\")->Destroy(); }}\n")
    out.append("\nprivate:\n"
               f"    {x}Entity* Require({x}Entity* entity, const char* component) const {{\n"
               "        if (!entity) platform::ecs::ThrowNoUniqueEntity(*this, component);\n"
               "        return entity;\n    }\n")
    out.append("};\n")
    out.append(ns_close([NS]))
    return "".join(out)


def write_context(table, inc):
    x = table.name
    out = ["#pragma once\n", header_comment(table), "\n"]
    if table.handwritten:
        out.append(f'#include "{table.handwritten}"\n')
        return "".join(out)
    out.append(f'#include "{inc}/{x}ContextBase.h"\n\n')
    out.append(ns_open([NS]))
    out.append(f"class {x}Context : public {x}ContextBase {{\npublic:\n    {x}Context() = default;\n}};\n")
    out.append(ns_close([NS]))
    return "".join(out)


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def write_cpp(table, inc):
    x = table.name
    L = f"{x}ComponentsLookup"
    out = [header_comment(table), "\n"]
    out.append(f'#include "{inc}/{x}ContextBase.h"\n\n#include "platform/base/Exception.h"\n\n')
    out.append(ns_open([NS]))
    names = ", ".join(cstr(c.name) for c in table.components)
    out.append(f"const std::vector<std::string>& {L}::componentNames() {{\n"
               f"    static const std::vector<std::string> names{{{names}}};\n    return names;\n}}\n\n")
    out.append(f"const std::vector<platform::ecs::ComponentType>& {L}::componentTypes() {{\n"
               f"    static const std::vector<platform::ecs::ComponentType> types{{\n")
    for c in table.components:
        out.append(f"        {{{cstr(c.cls)}, {cstr(c.full)}, &platform::ecs::CreateComponentInstance<{c.cpp}>}},\n")
    out.append("    };\n    return types;\n}\n\n")
    out.append(f"{x}ContextBase::{x}ContextBase()\n"
               f"    : platform::ecs::Context<{x}Entity>({L}::TotalComponents, 0,\n"
               f"                                     platform::ecs::ContextInfo{{{cstr(x)}, {L}::componentNames(),\n"
               f"                                                                {L}::componentTypes()}}) {{}}\n")
    for c in (c for c in table.components if c.is_unique and not c.is_flag):
        first = cstr(f"Could not set {c.name}!\n")
        third = cstr(f" already has an entity with {c.full}!")
        hint = cstr(f"You should check if the context already has a {c.lower}Entity before setting it "
                    f"or use context.Replace{c.name}().")
        out.append(f"\n{x}Entity* {x}ContextBase::Set{c.name}({params(c)}) {{\n"
                   f"    if (has{c.name}()) {{\n"
                   f"        throw platform::MisuseError({first} + ToString() + {third},\n"
                   f"                                    {hint});\n    }}\n"
                   f"    {x}Entity* entity = CreateEntity();\n"
                   f"    entity->Add{c.name}({args(c)});\n    return entity;\n}}\n")
    out.append(ns_close([NS]))
    return "".join(out)


def event_system_name(lc):
    return lc.name[: -len("Listener")] + "EventSystem"


def write_event_systems_h(table, inc, root):
    x = table.name
    out = ["#pragma once\n", header_comment(table), "\n"]
    events = [c for c in table.components if c.event]
    if not events or not root:
        out.append(f"// The {x} context has no event components.\n" if not events else
                   "// Event systems are written only where the generator is told the root class.\n")
        return "".join(out)
    out.append('#include <vector>\n\n#include "platform/ecs/Systems.h"\n')
    out.append(f'#include "{inc}/{x}Context.h"\n\n')
    out.append(ns_open([NS]))
    out.append(f"class {root[0]};\n")
    for ec in events:
        lc = ec.listener
        name = event_system_name(lc)
        what = ("the listeners on the entity itself" if ec.event == "self"
                else "the listeners on every entity of the context")
        out.append(f"\n// Tells {what} of each addition or replacement of {ec.name}.\n")
        out.append(f"class {name} final : public platform::ecs::ReactiveSystem<{x}Entity> {{\npublic:\n"
                   f"    explicit {name}({root[0]}* contexts);\n"
                   "    using ReactiveSystem::Execute;\n\nprotected:\n"
                   f"    bool Filter({x}Entity* entity) override;\n"
                   f"    void Execute(std::vector<{x}Entity*>& entities) override;\n\nprivate:\n")
        if ec.event == "any":
            out.append(f"    platform::ecs::Group<{x}Entity>* _listeners;\n"
                       f"    std::vector<{x}Entity*> _entityBuffer;\n")
        out.append(f"    std::vector<platform::ecs::ListenerRef<{listener_iface(lc)}>> _listenerBuffer;\n}};\n")
    out.append(f"\n// The {x} context's event systems, in component order.\n")
    out.append(f"class {x}EventSystems : public platform::ecs::Feature {{\npublic:\n"
               f"    explicit {x}EventSystems({root[0]}* contexts);\n}};\n")
    out.append(ns_close([NS]))
    return "".join(out)


def write_event_systems_cpp(table, inc, root):
    x = table.name
    lower = x[0].lower() + x[1:]
    out = [header_comment(table), "\n"]
    events = [c for c in table.components if c.event]
    if not events or not root:
        return "".join(out)
    out.append(f'#include "{inc}/{x}EventSystems.h"\n\n#include <memory>\n\n#include "{root[1]}"\n\n')
    out.append(ns_open([NS]))
    for ec in events:
        lc = ec.listener
        name = event_system_name(lc)
        call = ", ".join(["entity"] + [f"component->{f.name}" for f in ec.fields])
        copy = (f"        const auto& listeners = {{holder}}->{lc.lower}()->value;\n"
                "        _listenerBuffer.assign(listeners.begin(), listeners.end());\n")
        out.append(f"\n{name}::{name}({root[0]}* contexts)\n"
                   f"    : ReactiveSystem(contexts->{lower}()->CreateCollector({x}Matcher::{ec.name}()))")
        if ec.event == "any":
            out.append(f",\n      _listeners(contexts->{lower}()->GetGroup({x}Matcher::{lc.name}()))")
        out.append(" {}\n\n")
        cond = f"entity->has{ec.name}()" + (f" && entity->has{lc.name}()" if ec.event == "self" else "")
        out.append(f"bool {name}::Filter({x}Entity* entity) {{ return {cond}; }}\n\n")
        out.append(f"void {name}::Execute(std::vector<{x}Entity*>& entities) {{\n"
                   f"    for ({x}Entity* entity : entities) {{\n"
                   f"        auto* component = entity->{ec.lower}();\n")
        if ec.event == "self":
            out.append(copy.replace("{holder}", "entity"))
            out.append("        for (const auto& ref : _listenerBuffer)\n"
                       f"            if (auto* listener = ref.Get()) listener->{listener_method(lc)}({call});\n")
        else:
            out.append("        _listeners->GetEntities(_entityBuffer);\n"
                       f"        for ({x}Entity* holder : _entityBuffer) {{\n"
                       "            // A listener may have taken another holder's listeners away meanwhile.\n"
                       f"            if (!holder->has{lc.name}()) continue;\n")
            out.append("    " + copy.replace("{holder}", "holder").replace("\n        ", "\n            "))
            out.append("            for (const auto& ref : _listenerBuffer)\n"
                       f"                if (auto* listener = ref.Get()) listener->{listener_method(lc)}({call});\n"
                       "        }\n")
        out.append("    }\n}\n")
    out.append(f"\n{x}EventSystems::{x}EventSystems({root[0]}* contexts) {{\n")
    for ec in events:
        out.append(f"    Add(std::make_shared<{event_system_name(ec.listener)}>(contexts));\n")
    out.append("}\n")
    out.append(ns_close([NS]))
    return "".join(out)


def write_fwd(tables):
    out = ["#pragma once\n", "// Generated by platform/ecs/gen; forward declarations of the contexts' classes.\n\n"]
    out.append(ns_open([NS]))
    for t in tables:
        out.append(f"class {t.name}Context;\nclass {t.name}ContextBase;\nclass {t.name}Entity;\n"
                   f"class {t.name}Matcher;\nstruct {t.name}ComponentsLookup;\n")
    out.append(ns_close([NS]))
    return "".join(out)


def outputs_of(name):
    return [f"{name}Components.h", f"{name}ComponentsLookup.h", f"{name}Entity.h", f"{name}Matcher.h",
            f"{name}ContextBase.h", f"{name}Context.h", f"{name}Generated.cpp", f"{name}EventSystems.h",
            f"{name}EventSystems.cpp"]


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    global NS
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="folder the files are written to")
    ap.add_argument("--include", required=True, help="include path of that folder, e.g. core/generated")
    ap.add_argument("--namespace", default="game")
    ap.add_argument("--root-class", default="", help="the root class event systems are built with")
    ap.add_argument("--root-header", default="", help="its header, included by the event systems")
    ap.add_argument("--require", default="", help="comma-separated contexts that must have a table")
    ap.add_argument("tables", nargs="+")
    a = ap.parse_args(argv)
    NS = a.namespace
    try:
        tables = sorted((parse(p) for p in a.tables), key=lambda t: t.name)
        seen = {}
        for t in tables:
            if t.name in seen:
                raise TableError(f"{t.path}:1: context {t.name} also has the table {seen[t.name]}")
            seen[t.name] = t.path
        missing = [n for n in a.require.split(",") if n and n not in seen]
        if missing:
            raise TableError(f"no table for context(s) {', '.join(missing)}: every context needs one, "
                             f"empty when it has no components yet")
        # A component class may live in one context only: its C++ class is defined once.
        owner = {}
        for t in tables:
            for c in t.components:
                if c.full in owner:
                    raise TableError(f"{c.where}: {c.full} is also a component of {owner[c.full]}")
                owner[c.full] = t.name
    except TableError as e:
        print(f"entity_gen: {e}", file=sys.stderr)
        return 1
    root = (a.root_class, a.root_header) if a.root_class else None
    for t in tables:
        files = dict(zip(outputs_of(t.name), [
            write_components(t, a.include), write_lookup(t), write_entity(t, a.include),
            write_matcher(t, a.include), write_context_base(t, a.include), write_context(t, a.include),
            write_cpp(t, a.include), write_event_systems_h(t, a.include, root),
            write_event_systems_cpp(t, a.include, root)]))
        for name, text in files.items():
            write_if_changed(os.path.join(a.out, name), text)
    write_if_changed(os.path.join(a.out, "Fwd.h"), write_fwd(tables))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
