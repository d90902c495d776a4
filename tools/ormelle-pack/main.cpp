// ormelle-pack FOLDER OUTPUT
//
// Packs a skin folder into one packed skin file that omLoadSkin (with
// SKIN_PACKAGE_FILE) or omLoadSkinFromRes reads. The XML files come first,
// in the order the folder loader reads them: as config.ini lists them, or,
// without config.ini, every *.xml file of the folder by name. Every other
// file follows under its path relative to the folder, with backslashes,
// which is the name the image and cursor loaders look up (the manifest's
// image folder, a backslash and the resource's value).
//
// The package is written to a temporary file beside OUTPUT and renamed over
// it at the end, so a failure never leaves a half-written OUTPUT behind.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "runtime/file_find.h"
#include "runtime/package.h"
#include "theme/skin_admin.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr char kConfigName[] = "config.ini";
constexpr char kXmlMarker[] = ".xml";  // what the reader takes for a skin file

struct Failure {
  std::string message;
};

bool IsDirectory(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string FullPath(const std::string& path) {
  char full[MAX_PATH] = {};
  const DWORD length = ::GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return length == 0 || length >= MAX_PATH ? path : std::string(full);
}

std::string WithBackslashes(std::string name) {
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return om::ToLowerAscii(a) < om::ToLowerAscii(b);
}

bool ContainsNoCase(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& other) { return om::EqualsNoCase(other, name); });
}

std::string SystemMessage(DWORD error) {
  char text[256] = {};
  ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   text, sizeof text, nullptr);
  std::string message(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message.empty() ? om::FormatString("system error %lu", error) : message;
}

void Note(const std::string& text) {
  std::fprintf(stderr, "ormelle-pack: note: %s\n", text.c_str());
}

// The skin's XML files, relative to the folder, in the loader's order.
std::vector<std::string> ListXmlFiles(const std::string& folder) {
  std::vector<std::string> names;
  const std::string config = folder + "\\" + kConfigName;
  if (IsFile(config)) {
    for (const std::string& listed : om::ConfigListedFiles(config)) {
      if (listed.empty()) continue;
      const std::string name = WithBackslashes(listed);
      if (!IsFile(folder + "\\" + name)) {
        throw Failure{om::FormatString("%s lists \"%s\", which is not a file in %s", kConfigName,
                                       listed.c_str(), folder.c_str())};
      }
      if (!ContainsNoCase(names, name)) names.push_back(name);
    }
    if (names.empty()) {
      throw Failure{om::FormatString("%s in %s lists no XML file", kConfigName, folder.c_str())};
    }
  } else {
    omFileFind find;
    if (find.FindFile((folder + "\\*.xml").c_str())) {
      bool more = true;
      while (more) {
        more = find.FindNextFile();
        if (!find.MatchesAttributes(FILE_ATTRIBUTE_DIRECTORY)) names.push_back(find.GetFileName());
      }
    }
    std::sort(names.begin(), names.end(), LessNoCase);
    if (names.empty()) {
      throw Failure{
          om::FormatString("%s holds neither %s nor any *.xml file", folder.c_str(), kConfigName)};
    }
  }
  // The packed reader treats exactly the entries whose names contain ".xml"
  // as the skin's XML, so any other name would be read as a folder skin but
  // not as a package.
  for (const std::string& name : names) {
    if (name.find(kXmlMarker) == std::string::npos) {
      throw Failure{om::FormatString(
          "\"%s\" would not be read from a package, which takes only names containing \"%s\" "
          "(in lower case) for XML files; rename it",
          name.c_str(), kXmlMarker)};
    }
  }
  return names;
}

// Every file below the folder, relative to it.
void ListAllFiles(const std::string& folder, const std::string& relative,
                  std::vector<std::string>* names) {
  omFileFind find;
  const std::string here = relative.empty() ? folder : folder + "\\" + relative;
  if (!find.FindFile((here + "\\*").c_str())) return;
  bool more = true;
  while (more) {
    more = find.FindNextFile();
    if (find.IsDots()) continue;
    const std::string name =
        relative.empty() ? find.GetFileName() : relative + "\\" + find.GetFileName();
    if (find.MatchesAttributes(FILE_ATTRIBUTE_DIRECTORY)) {
      ListAllFiles(folder, name, names);
    } else {
      names->push_back(name);
    }
  }
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  om::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  LARGE_INTEGER size{};
  if (!file || !::GetFileSizeEx(file.get(), &size)) {
    throw Failure{om::FormatString("cannot read %s: %s", path.c_str(),
                                   SystemMessage(::GetLastError()).c_str())};
  }
  if (size.QuadPart > 0x7FFFFFFF) {
    throw Failure{om::FormatString("%s is too large for a package", path.c_str())};
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
  DWORD read = 0;
  if (!bytes.empty() &&
      (!::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
       read != bytes.size())) {
    throw Failure{om::FormatString("cannot read %s: %s", path.c_str(),
                                   SystemMessage(::GetLastError()).c_str())};
  }
  return bytes;
}

// Writes the bytes to a temporary file in OUTPUT's folder and renames it
// over OUTPUT.
void WriteOutput(const std::string& output, const std::vector<uint8_t>& package) {
  const std::string full = FullPath(output);
  const size_t cut = full.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? "." : full.substr(0, cut + 1);
  char temporary[MAX_PATH] = {};
  if (!::GetTempFileNameA(folder.c_str(), "omp", 0, temporary)) {
    throw Failure{om::FormatString("cannot write %s: %s", output.c_str(),
                                   SystemMessage(::GetLastError()).c_str())};
  }
  bool ok = false;
  DWORD error = ERROR_SUCCESS;
  {
    om::UniqueFile file(::CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    ok = file &&
         ::WriteFile(file.get(), package.data(), static_cast<DWORD>(package.size()), &written,
                     nullptr) &&
         written == package.size() && ::FlushFileBuffers(file.get());
    if (!ok) error = ::GetLastError();
  }
  if (ok) {
    ok = ::MoveFileExA(temporary, output.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) error = ::GetLastError();
  }
  if (!ok) {
    ::DeleteFileA(temporary);
    throw Failure{
        om::FormatString("cannot write %s: %s", output.c_str(), SystemMessage(error).c_str())};
  }
}

std::string SkinName(const std::string& folder) {
  const std::string full = FullPath(folder);
  const size_t cut = full.find_last_of("\\/");
  return cut == std::string::npos ? full : full.substr(cut + 1);
}

int Pack(std::string folder, const std::string& output) {
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (!IsDirectory(folder)) {
    throw Failure{om::FormatString("%s is not a folder", folder.c_str())};
  }
  if (IsDirectory(output)) {
    throw Failure{
        om::FormatString("%s is a folder; name the package file to write", output.c_str())};
  }

  const std::vector<std::string> xmlFiles = ListXmlFiles(folder);
  std::vector<std::string> others;
  ListAllFiles(folder, "", &others);
  std::sort(others.begin(), others.end(), LessNoCase);

  std::vector<om::PackageInput> inputs;
  for (const std::string& name : xmlFiles) {
    inputs.push_back({name, ReadWholeFile(folder + "\\" + name)});
  }
  const bool hasConfig = IsFile(folder + "\\" + kConfigName);
  const std::string outputPath = FullPath(output);
  for (const std::string& name : others) {
    const std::string path = folder + "\\" + name;
    if (ContainsNoCase(xmlFiles, name) || om::EqualsNoCase(name, kConfigName) ||
        om::EqualsNoCase(FullPath(path), outputPath)) {
      continue;
    }
    if (name.find(kXmlMarker) != std::string::npos) {
      Note(om::FormatString("%s is left out: the reader would take it for a skin XML file%s",
                            name.c_str(), hasConfig ? " that config.ini does not list" : ""));
      continue;
    }
    inputs.push_back({name, ReadWholeFile(path)});
  }

  std::string error;
  const std::optional<std::vector<uint8_t>> package =
      om::WritePackage(SkinName(folder), inputs, &error);
  if (!package) throw Failure{error};
  WriteOutput(output, *package);
  std::printf("ormelle-pack: %zu files (%zu XML), %zu bytes -> %s\n", inputs.size(),
              xmlFiles.size(), package->size(), output.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: ormelle-pack FOLDER OUTPUT\n"
                 "Packs the skin in FOLDER into the packed skin file OUTPUT.\n");
    return kExitUsage;
  }
  try {
    return Pack(argv[1], argv[2]);
  } catch (const Failure& failure) {
    std::fprintf(stderr, "ormelle-pack: %s\n", failure.message.c_str());
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "ormelle-pack: %s\n", exception.what());
  }
  return kExitFailure;
}
