/** The password and its repeat, shared by the unlock, recovery and create steps. */
export type PasswordFields = {
  password: string;
  setPassword: (text: string) => void;
  repeat: string;
  setRepeat: (text: string) => void;
};
