import { useQuery } from "@tanstack/react-query";
import { queryKeys } from "../app";
import { listDocuments, listNotes } from "../data";
import { EMERGENCY_KIND } from "./emergencyTopics";

export function useDocuments() {
  return useQuery({ queryKey: queryKeys.documents, queryFn: listDocuments });
}

export function useEmergencyNotes() {
  return useQuery({ queryKey: queryKeys.notes(EMERGENCY_KIND), queryFn: () => listNotes(EMERGENCY_KIND) });
}
